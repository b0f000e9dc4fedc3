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
    // The lower middle, above the banner strip and the upgrade cards, below the boost dialog: where a
    // thumb rests on a phone held upright.
    _rest = glm::round(glm::vec2(pixels.x * 0.5f, pixels.y * 0.32f));
    _lean = std::max(8.f, std::round(pixels.x * kLeanShareOfWidth));
}

glm::vec2 Thumb::DownPoint() const {
    if (!OverUi || !OverUi(_rest)) return _rest;
    // Up and down the middle first, then out to the sides, in steps of a twentieth of the screen.
    const glm::vec2 step = glm::round(_screen / 20.f);
    for (float side : {0.f, -3.f, 3.f, -6.f, 6.f})
        for (float d = 1; d <= 8; ++d)
            for (float sign : {1.f, -1.f}) {
                const glm::vec2 p = _rest + glm::vec2(side * step.x, sign * d * step.y);
                const bool onScreen = p.x >= 0 && p.y >= 0 && p.x < _screen.x && p.y < _screen.y;
                if (onScreen && !OverUi(p)) return p;
            }
    return _rest;
}

void Thumb::Steer(glm::vec2 direction) {
    if (!_down) {
        _at = DownPoint();
        _input.FingerDown(kFinger, _at);
        _down = true;
        _leaning = false;
        return;
    }
    const float length = glm::length(direction);
    const glm::vec2 at = length > 1e-6f ? glm::round(_at + direction / length * _lean) : _at;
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
