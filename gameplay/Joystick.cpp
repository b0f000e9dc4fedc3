/*
 * Turns finger events into positions for the ring and knob, and into class-wide down, move and up
 * events. OnEnable subscribes the four finger handlers and OnDisable removes them. OnFingerDown
 * claims a finger and places both parts, OnFingerUpdate moves them and reports a direction, and
 * the two ending handlers finish through Release. The _active flag decides whether a touch is
 * drawn and reported; the touch itself is tracked either way.
 */
#include "gameplay/Joystick.h"

#include "gameplay/LevelReader.h"
#include "gameplay/TransformFind.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/ProcessWide.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/touch/Fingers.h"

namespace KivGF {

namespace {
const auto kJoystick = Engine::RegisterComponent<Joystick>("Joystick").Field("Id", &Joystick::Id);

Engine::ProcessWide<Engine::MulticastDelegate<Joystick&>> s_down;
Engine::ProcessWide<Engine::MulticastDelegate<Joystick&>> s_up;
Engine::ProcessWide<Engine::MulticastDelegate<Joystick&, glm::vec2>> s_move;

// Passes a missing child through as null, so a joystick without one of its parts keeps an empty
// reference, which the handlers check for.
Engine::RectTransform* RectOf(Engine::Transform* t) {
    return t ? t->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
}

// A zero vector stays zero, where a plain division would give NaN; (3, 4) becomes (0.6, 0.8).
glm::vec2 SafeNormalize(const glm::vec2& v) {
    const float len2 = glm::dot(v, v);
    return len2 > 0 ? v / std::sqrt(len2) : glm::vec2(0.f);
}
}  // namespace

Engine::MulticastDelegate<Joystick&>& Joystick::OnJoystick_Down() {
    return *s_down;
}
Engine::MulticastDelegate<Joystick&>& Joystick::OnJoystick_Up() {
    return *s_up;
}
Engine::MulticastDelegate<Joystick&, glm::vec2>& Joystick::OnJoystick_Move() {
    return *s_move;
}

Engine::RectTransform* Joystick::Background() const {
    return background.Get();
}
Engine::RectTransform* Joystick::Stick() const {
    return stick.Get();
}

void Joystick::Awake() {
    cachedRect = GetComponent<Engine::RectTransform>();
    background = RectOf(TransformFind::DirectChild(transform(), "background"));
    stick = RectOf(TransformFind::DirectChild(transform(), "stick"));
}

void Joystick::OnEnable() {
    Touch::Fingers::OnFingerDown().Add({this, &Joystick::OnFingerDown});
    Touch::Fingers::OnFingerUpdate().Add({this, &Joystick::OnFingerUpdate});
    Touch::Fingers::OnFingerUp().Add({this, &Joystick::OnFingerUp});
    Touch::Fingers::OnFingerInactive().Add({this, &Joystick::OnFingerInactive});
    currentTouchedFingerId = NegativeFingerIndex;
    ActiveJoystick(false);
}

void Joystick::OnDisable() {
    // Each object and method pair must match one added in OnEnable; one left behind would go on
    // calling a disabled joystick.
    Touch::Fingers::OnFingerDown().Remove({this, &Joystick::OnFingerDown});
    Touch::Fingers::OnFingerUpdate().Remove({this, &Joystick::OnFingerUpdate});
    Touch::Fingers::OnFingerUp().Remove({this, &Joystick::OnFingerUp});
    Touch::Fingers::OnFingerInactive().Remove({this, &Joystick::OnFingerInactive});
    // A mover stops even when the form closes under a finger.
    OnJoystick_Up().Invoke(*this);
}

// Changes only what is drawn. The _active flag is separate, set through SetActive, and is not
// touched here.
void Joystick::ActiveJoystick(bool active) {
    for (Engine::RectTransform* part : {background.Get(), stick.Get()})
        if (part) part->gameObject().SetActive(active);
}

glm::vec2 Joystick::ToLocal(const glm::vec2& screenPosition) const {
    glm::vec2 local(0.f);
    const Engine::RectTransform* rect = cachedRect.Get();
    if (!rect) return local;
    // Through the UI camera, unless the joystick's canvas is drawn straight over the screen, where
    // screen points are canvas points and a camera would only distort them.
    const Engine::Camera* uiCamera = LevelReader::Instance()->UICamera.Get();
    const Engine::Canvas* canvas = rect->gameObject().GetComponentInParent<Engine::Canvas>();
    // The mode is read from the root canvas, so a canvas nested inside an overlay one is treated
    // as overlay too.
    if (canvas && const_cast<Engine::Canvas*>(canvas)->rootCanvas()->renderMode ==
                      Engine::RenderMode::ScreenSpaceOverlay)
        uiCamera = nullptr;
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPosition, uiCamera, local);
    return local;
}

void Joystick::OnFingerDown(const Touch::Finger& finger) {
    if (finger.startedOverGui || currentTouchedFingerId != NegativeFingerIndex) return;
    touchDown = true;
    currentTouchedFingerId = finger.index;
    const glm::vec2 at = ToLocal(finger.screenPosition);
    // Both parts start at the same point, so a finger that has not moved yet reports a zero
    // direction.
    for (Engine::RectTransform* part : {background.Get(), stick.Get()})
        if (part) part->SetAnchoredPosition(at);
    // While inactive the finger is still claimed and the parts are placed, but nothing is shown
    // and no down event goes out.
    if (_active) {
        ActiveJoystick(true);
        OnJoystick_Down().Invoke(*this);
    }
}

void Joystick::OnFingerUpdate(const Touch::Finger& finger) {
    if (!touchDown) return;
    Engine::RectTransform* ring = background.Get();
    Engine::RectTransform* knob = stick.Get();
    if (!ring || !knob) return;
    knob->SetAnchoredPosition(ToLocal(finger.screenPosition));
    // The ring's radius is half its width. For width 200 with the ring at (0, 0) and the knob at
    // (150, 0), the distance 150 exceeds 100, so the ring moves to (50, 0), leaving the knob
    // exactly on its edge. The comparison uses squares, which spares a square root while the knob
    // is inside.
    const float r = ring->sizeDelta().x * 0.5f;
    const glm::vec2 knobAt = knob->anchoredPosition();
    const glm::vec2 fromKnob = ring->anchoredPosition() - knobAt;
    if (glm::dot(fromKnob, fromKnob) >= r * r)
        ring->SetAnchoredPosition(knobAt + SafeNormalize(fromKnob) * r);
    // Measured after the ring has been dragged, from its new place. The result has length 1, or 0
    // when knob and ring coincide.
    if (_active) OnJoystick_Move().Invoke(*this, SafeNormalize(knobAt - ring->anchoredPosition()));
}

// Clears the touch state and recentres the knob before raising the up event, so listeners find the
// joystick already at rest and ready for a new finger.
void Joystick::Release(bool hide, bool raiseUp) {
    touchDown = false;
    currentTouchedFingerId = NegativeFingerIndex;
    if (Engine::RectTransform* knob = stick.Get())
        if (Engine::RectTransform* ring = background.Get())
            knob->SetAnchoredPosition(ring->anchoredPosition());
    if (hide) ActiveJoystick(false);
    if (raiseUp) OnJoystick_Up().Invoke(*this);
}

void Joystick::OnFingerUp(const Touch::Finger&) {
    if (touchDown) Release(_active, _active);
}

// If OnFingerUp has already released the touch, touchDown is false and nothing happens, so the up
// event is not raised twice. Otherwise this hides the parts and raises it whatever _active says.
void Joystick::OnFingerInactive(const Touch::Finger&) {
    if (touchDown) Release(true, true);
}

}  // namespace KivGF
