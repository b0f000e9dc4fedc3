/*
 * Keeps a value within its limits and shows it by moving the anchors of the fill and the handle.
 * Each change of the value goes through SetValueWithoutNotify, which cleans it and redraws;
 * SetValue adds the change test and the notification. The limits and the direction are plain
 * fields, so changing them redraws nothing until the next value is set.
 */
#include "platform/engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/RectTransform.h"

namespace Engine {

namespace {
const bool kDirection = RegisterEnum<Slider::Direction>({{"LeftToRight", Slider::Direction::LeftToRight},
                                                         {"RightToLeft", Slider::Direction::RightToLeft},
                                                         {"BottomToTop", Slider::Direction::BottomToTop},
                                                         {"TopToBottom", Slider::Direction::TopToBottom}});
const auto kSlider =
    RegisterComponent<Slider>("Slider")
        .Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property<float>("value", [](Slider& s, const float& v) { s.SetValueWithoutNotify(v); });
}  // namespace

float Slider::Clean(float value) const {
    // The limits may be given in reverse, such as 10 to 0, but std::clamp needs the lower bound
    // first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float v = Clean(value);
    // Compares the cleaned value, so pushing past the maximum while already there notifies nobody.
    if (v == _value) return;
    SetValueWithoutNotify(v);
    // Comes after the redraw, so listeners find the new value and the moved anchors.
    onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Clean(value);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Reversed limits work too: from 10 to 0, a value of 7 gives -3 / -10 = 0.3. The clamp covers
    // limits that were changed after the value was stored.
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float share) {
    SetValue(minValue + (maxValue - minValue) * share);
}

void Slider::Start() {
    // Places both rectangles from whatever the fields hold by now, even if no value was ever set.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float v = normalizedValue();
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        // The fill covers the full parent across the axis and only the share along it: at 0.25 it
        // spans 0 to 0.25, or 0.75 to 1 when reversed.
        glm::vec2 lo(0.f), hi(1.f);
        if (reversed)
            lo[axis] = 1 - v;
        else
            hi[axis] = v;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 lo(0.f), hi(1.f);
        // Equal anchors along the axis keep the handle's own length there, while it stretches
        // across the other axis.
        lo[axis] = hi[axis] = reversed ? 1 - v : v;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

}  // namespace Engine
