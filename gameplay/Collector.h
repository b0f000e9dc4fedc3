#pragma once
// The sell point: the hole empties its load here.
#include "platform/engine/object/Component.h"

namespace KivGF {

class Collector : public Engine::Component {};

}  // namespace KivGF
