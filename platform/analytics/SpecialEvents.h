#pragma once
// The analytics service's special-events component: it sits beside the main component on the same
// object. The desktop stand-in has nothing of its own to send.
#include "platform/engine/Component.h"

namespace Analytics {

class SpecialEvents : public Engine::Component {};

}  // namespace Analytics
