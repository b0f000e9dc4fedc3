#pragma once
// A switch: a tap flips `isOn` and tells `onValueChanged`. Its `graphic` (the check mark) is enabled
// exactly while the switch is on.
#include "platform/engine/object/Delegate.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/ui/Selectable.h"

namespace Engine {

class Graphic;

class Toggle : public Selectable {
public:
    MulticastDelegate<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return _isOn; }
    // Tells onValueChanged when the value changes.
    void SetIsOn(bool on);
    // Changes the value and the check mark without telling anyone (showing a stored setting).
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick() override;
    void Start() override;

private:
    void ShowGraphic();
    bool _isOn = true;
};

}  // namespace Engine
