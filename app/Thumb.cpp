#include "app/Thumb.h"

#include <algorithm>

#include "platform/engine/input/Input.h"

namespace {
// The stick's ring is 220 units wide on a canvas 1080 units wide: 110 units of radius. Leaning 75 of
// them keeps the knob well inside it.
constexpr float kLeanShareOfWidth = 75.f / 1080.f;
}  // namespace

void Thumb::SetScreen(glm::vec2 pixels) {
    _screen = pixels;
    // The lower middle, above the banner strip: where a thumb rests on a phone held upright.
    _rest = glm::round(glm::vec2(pixels.x * 0.5f, pixels.y * 0.26f));
    _lean = std::max(8.f, std::round(pixels.x * kLeanShareOfWidth));
}

void Thumb::Steer(glm::vec2 direction) {
    if (!_down) {
        _input.FingerDown(kFinger, _rest);
        _down = true;
        _leaning = false;
        return;
    }
    const float length = glm::length(direction);
    const glm::vec2 at = length > 1e-6f ? glm::round(_rest + direction / length * _lean) : _rest;
    _input.FingerMove(kFinger, at);
    _leaning = length > 1e-6f;
}

void Thumb::Lift() {
    if (_down) _input.FingerUp(kFinger);
    _down = false;
    _leaning = false;
}

bool Thumb::Tap(glm::vec2 screenPoint) {
    if (_down) {
        Lift();
        return false;
    }
    _input.FingerDown(kFinger, glm::round(screenPoint));
    _tap = TapStep::Up;
    return true;
}

bool Thumb::ContinueTap() {
    if (_tap == TapStep::None) return false;
    _input.FingerUp(kFinger);
    _tap = TapStep::None;
    return true;
}
