#pragma once
// The analytics service's events component (its "special events"): it sits beside the main component on the
// same object. The desktop stand-in has nothing of its own to send.
#include "platform/engine/object/Component.h"

namespace Analytics {

class GameAnalyticsEvents : public Engine::Component {};

}  // namespace Analytics
