#pragma once
// The input of the current and the previous frame, kept by the world.
#include "platform/engine/World.h"
#include "platform/engine/input/Input.h"

namespace Engine {

class InputState : public WorldService {
public:
    explicit InputState(World&) {}
    void BeginFrame(InputBackend* backend, float unscaledDelta);

    InputFrame current, previous;
    float horizontal = 0, vertical = 0;
};

}  // namespace Engine
