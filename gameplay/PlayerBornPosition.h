#pragma once
// An empty marker where the hole starts in a level.
#include "platform/engine/object/Component.h"

namespace KivGF {

class PlayerBornPosition : public Engine::Component {};

}  // namespace KivGF
