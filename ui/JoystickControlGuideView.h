#pragma once
// The "how to steer" hint of the home form: a finger that traces a figure of eight over the lower part
// of the screen until the player touches it. The first touch that is not on a button switches the
// hint's object off; the home form switches it on again on every open.
#include <glm/glm.hpp>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/object/ScopedConnection.h"

namespace Engine {
class RectTransform;
}
namespace Touch {
struct Finger;
}

namespace KivGF {

class JoystickControlGuideView : public Engine::Component {
public:
    // Designer fields.
    Engine::Ref<Engine::RectTransform> _finger;
    Engine::Ref<Engine::RectTransform> _slidRect;  // the area the finger travels in
    float _speed = 3.1415927f;                     // radians per second of the horizontal swing
    float _offsetOfPercentage = 0.8f;              // share of the half sizes the finger reaches

    // Where the finger was put last, in its parent's canvas units.
    glm::vec2 cachedAnchoredPosition{0.f};
    // x = sin(speed t) w k, y = sin(2 speed t) h k: a figure of eight.
    static glm::vec2 FingerAt(float t, float speed, float halfWidth, float halfHeight, float share);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnFingerDown(const Touch::Finger& finger);

    float _w = 0, _h = 0;                  // half the slide area's width and height
    Engine::ScopedConnection _fingerDown;  // while enabled
};

}  // namespace KivGF
