#pragma once
// A little burst of sparks for effect entities: every time the object switches on, its children fly out
// from the centre in a ring, rising a little, and shrink away.
#include "platform/engine/object/Component.h"

namespace KivGF {

class BurstEffect : public Engine::Component {
public:
    float radius = 1.2f;   // metres the sparks travel
    float rise = 0.8f;     // metres they rise on the way
    float seconds = 0.6f;  // flight time
    float sparkScale = 0.25f;

    void OnEnable() override;
};

}  // namespace KivGF
