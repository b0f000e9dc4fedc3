#pragma once
// The player's hole. Here: what the level flow and the level reader hand it; the hole's own behaviour
// (following the mover, filling by weight, doors, arrows) belongs to its own work.
#include "gameplay/Entity.h"

namespace KivGF {

class Collection;

class PlayerEntity : public Entity {
public:
    // A swallowed collection: its weight goes into the hole.
    virtual void AddCollection(Collection& collection);
    virtual void IncreaseScale(float scale);
    int collectedWeight = 0;
    float scaleIncrease = 1;
};

}  // namespace KivGF
