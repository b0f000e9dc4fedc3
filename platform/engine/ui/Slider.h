#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle (stretched from the start side to
// the value) and a handle (anchored at the value).
#include "platform/engine/object/Delegate.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    MulticastDelegate<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;

    float value() const { return _value; }
    // Clamped to min..max (and rounded for whole numbers); tells onValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float share);

    void Start() override;

private:
    float Clean(float value) const;
    void UpdateVisuals();
    float _value = 0;
};

}  // namespace Engine
