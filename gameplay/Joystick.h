#pragma once
// The floating joystick of the home form: nothing is drawn until a finger touches; then the ring
// ("background") appears where it went down and the knob ("stick") follows the finger, dragging the
// ring along once the finger goes past the ring's edge. It reports the unit direction from the ring to
// the knob on every frame a finger touches (no dead zone: the smallest offset is a full push).
// A touch that starts on the UI, or a second finger, does not take it.
#include <glm/glm.hpp>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Delegate.h"
#include "platform/engine/object/Object.h"

namespace Engine {
class RectTransform;
}
namespace Touch {
struct Finger;
}

namespace KivGF {

class Joystick : public Engine::Component {
public:
    static constexpr int NegativeFingerIndex = 2147483647;  // no finger

    // Class-wide: every joystick reports through these.
    static Engine::MulticastDelegate<Joystick&>& OnJoystick_Down();
    static Engine::MulticastDelegate<Joystick&>& OnJoystick_Up();
    static Engine::MulticastDelegate<Joystick&, glm::vec2>& OnJoystick_Move();

    int Id = 0;  // set by the designer, not read by the game

    bool Active() const { return _active; }
    void SetActive(bool active) { _active = active; }
    // Shows or hides the ring and the knob.
    void ActiveJoystick(bool active);

    bool TouchDown() const { return touchDown; }
    int CurrentTouchedFingerId() const { return currentTouchedFingerId; }
    Engine::RectTransform* Background() const;
    Engine::RectTransform* Stick() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFingerDown(const Touch::Finger& finger);
    void OnFingerUpdate(const Touch::Finger& finger);
    void OnFingerUp(const Touch::Finger& finger);
    void OnFingerInactive(const Touch::Finger& finger);
    glm::vec2 ToLocal(const glm::vec2& screenPosition) const;
    void Release(bool hide, bool raiseUp);

    Engine::Ref<Engine::RectTransform> cachedRect;
    Engine::Ref<Engine::RectTransform> background;
    Engine::Ref<Engine::RectTransform> stick;
    int currentTouchedFingerId = NegativeFingerIndex;
    bool touchDown = false;
    bool _active = true;
};

}  // namespace KivGF
