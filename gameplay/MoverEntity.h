#pragma once
// The entity the joystick moves; the hole follows it. Here: what the level flow asks of it.
#include "gameplay/Entity.h"

namespace KivGF {

class MoverEntity : public Entity {
public:
    virtual void IncreaseScale(float scale) { scaleIncrease = scale; }
    float scaleIncrease = 1;
};

}  // namespace KivGF
