#pragma once
// A stand-alone component that moves its own object with the keyboard axes (arrows or WASD).
#include "platform/engine/object/Component.h"

namespace KivGF {

class Mover : public Engine::Component {
public:
    float MoveSpeed = 5;  // metres per second

    void Update() override;
};

}  // namespace KivGF
