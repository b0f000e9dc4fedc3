#pragma once
// The upgrade zone: entering it shows the upgrade panel.
#include "platform/engine/object/Component.h"

namespace KivGF {

class Upgrader : public Engine::Component {};

}  // namespace KivGF
