#pragma once
// One finger on the screen, as the finger notifications report it. Positions in screen pixels, origin at
// the bottom left.
#include <glm/glm.hpp>

namespace Touch {

struct Finger {
    int index = 0;                       // the input backend's finger id (the mouse is finger 0)
    glm::vec2 screenPosition{0.f};       // now
    glm::vec2 lastScreenPosition{0.f};   // in the previous frame
    glm::vec2 startScreenPosition{0.f};  // where it went down
    bool startedOverGui = false;         // it went down over a UI element that takes raycasts
    bool touching = false;               // still on the screen
    float age = 0;                       // seconds of unscaled time since it went down

    glm::vec2 screenDelta() const { return screenPosition - lastScreenPosition; }
};

}  // namespace Touch
