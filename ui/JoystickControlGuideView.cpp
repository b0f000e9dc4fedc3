/*
 * Turns the level clock into a point on a closed path each frame and puts the finger there, until
 * a touch that did not start over the GUI deactivates the whole object. Awake measures the slide
 * area, and Update scales the path by those half sizes. The touch subscription spans OnEnable to
 * OnDisable.
 */
#include "ui/JoystickControlGuideView.h"

#include <cmath>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/touch/Finger.h"
#include "platform/touch/Fingers.h"

namespace KivGF {

namespace {
const auto kGuide = Engine::RegisterComponent<JoystickControlGuideView>("JoystickControlGuideView")
                        .Field("_finger", &JoystickControlGuideView::_finger)
                        .Field("_slidRect", &JoystickControlGuideView::_slidRect)
                        .Field("_speed", &JoystickControlGuideView::_speed)
                        .Field("_offsetOfPercentage", &JoystickControlGuideView::_offsetOfPercentage);
}  // namespace

glm::vec2 JoystickControlGuideView::FingerAt(float t, float speed, float halfWidth, float halfHeight,
                                             float share) {
    // The vertical sine runs at twice the horizontal rate, so the path crosses itself in the
    // centre. With speed pi, half sizes 100 and 50 and share 0.8, t = 0.25 gives about (56.6, 40)
    // and t = 0.5 gives (80, 0).
    return {std::sin(speed * t) * halfWidth * share, std::sin(2 * speed * t) * halfHeight * share};
}

void JoystickControlGuideView::Awake() {
    if (Engine::RectTransform* area = _slidRect.Get()) {
        // Measured only here, so a later resize of the area is not followed. Without an area both
        // halves stay 0 and the finger rests at its anchored origin.
        const glm::vec2 size = area->rect().size;
        _w = size.x * 0.5f;
        _h = size.y * 0.5f;
    }
}

void JoystickControlGuideView::OnEnable() {
    _fingerDown = Touch::Fingers::OnFingerDown().Connect({this, &JoystickControlGuideView::OnFingerDown});
}

void JoystickControlGuideView::OnDisable() {
    _fingerDown.Reset();
}

void JoystickControlGuideView::Update() {
    const auto t = static_cast<float>(Engine::Time::timeSinceLevelLoad());
    cachedAnchoredPosition = FingerAt(t, _speed, _w, _h, _offsetOfPercentage);
    if (Engine::RectTransform* finger = _finger.Get()) finger->SetAnchoredPosition(cachedAnchoredPosition);
}

void JoystickControlGuideView::OnFingerDown(const Touch::Finger& finger) {
    // A tap on a button (the settings, the gold board) is not the player starting to steer.
    if (finger.startedOverGui) return;
    gameObject().SetActive(false);
}

}  // namespace KivGF
