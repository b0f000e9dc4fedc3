#pragma once
// The base of the game's entity logic, shown through the entity service or placed in a level scene.
#include "platform/framework/EntityLogic.h"

namespace KivGF {

class Entity : public Framework::EntityLogic {};

}  // namespace KivGF
