/*
 * Follows the toggle on its own object by polling: LateUpdate compares the toggle's value with the
 * look last shown and calls Show when they differ. OnEnable asks for a snap, so the first look
 * after enabling is set at once and later changes slide. Both tweens are killed on disabling and
 * before each new look, so that no old one goes on writing the position or colour.
 */
#include "ui/ToggleSwitch.h"

#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/tween/Tween.h"

namespace KivGF {

namespace {
const auto kToggleSwitch = Engine::RegisterComponent<ToggleSwitch>("ToggleSwitch")
                               .Field("_knob", &ToggleSwitch::_knob)
                               .Field("_track", &ToggleSwitch::_track)
                               .Field("_onColor", &ToggleSwitch::_onColor)
                               .Field("_offColor", &ToggleSwitch::_offColor)
                               .Field("_knobOffset", &ToggleSwitch::_knobOffset)
                               .Field("_inverted", &ToggleSwitch::_inverted);
}  // namespace

void ToggleSwitch::Awake() {
    _toggle = GetComponent<Engine::Toggle>();
}

void ToggleSwitch::OnEnable() {
    _snap = true;
}

void ToggleSwitch::OnDisable() {
    _slide.Kill();
    _tint.Kill();
}

void ToggleSwitch::LateUpdate() {
    const Engine::Toggle* toggle = _toggle.Get();
    if (!toggle) return;
    // The comparison works as an exclusive or: with _inverted set, a toggle that is on gives
    // false, the "off" look.
    const bool on = toggle->isOn() != _inverted;
    // A pending snap calls Show even when the value has not changed, because a slide killed by
    // OnDisable may have left the knob part of the way across.
    if (_snap || on != _shownOn) Show(on, !_snap);
    _snap = false;
}

void ToggleSwitch::Show(bool on, bool slide) {
    _shownOn = on;
    const float x = on ? _knobOffset : -_knobOffset;
    const Engine::Color& color = on ? _onColor : _offColor;
    _slide.Kill();
    _tint.Kill();
    Engine::RectTransform* knob = _knob.Get();
    Engine::Image* track = _track.Get();
    if (!slide) {
        if (knob) knob->SetAnchoredPosition({x, knob->anchoredPosition().y});
        if (track) track->color = color;
        return;
    }
    if (knob) _slide = Tween::DOAnchorPosX(knob, x, kSlideSeconds).SetEase(Tween::Ease::OutQuad);
    if (track) _tint = Tween::DOColor(track, color, kSlideSeconds);
}

}  // namespace KivGF
