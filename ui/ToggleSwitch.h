#pragma once
// The look of a sliding switch on a toggle's object: the knob sits right on a coloured track while the
// switch reads "on", left on a grey one otherwise, and slides across when the value changes. A toggle
// whose value means the opposite of what its row says (on = muted) shows the "on" look while it is off.
// A value set without notice (a stored setting shown when a form opens) is shown at once, unslid.
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/render/Color.h"
#include "platform/tween/Tweener.h"

namespace Engine {
class Image;
class RectTransform;
class Toggle;
}  // namespace Engine

namespace KivGF {

class ToggleSwitch : public Engine::Component {
public:
    static constexpr float kSlideSeconds = 0.15f;

    // Designer fields.
    Engine::Ref<Engine::RectTransform> _knob;
    Engine::Ref<Engine::Image> _track;
    Engine::Color _onColor{0.30f, 0.85f, 0.39f, 1};
    Engine::Color _offColor{0.74f, 0.77f, 0.83f, 1};
    float _knobOffset = 40;  // canvas units right (on) or left (off) of the track's centre
    bool _inverted = false;  // the toggle's "on" is the switch's "off"

    // Whether the switch shows "on" now (once it has caught up with its toggle).
    bool ShowsOn() const { return _shownOn; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Show(bool on, bool slide);

    Engine::Ref<Engine::Toggle> _toggle;
    bool _shownOn = false;
    bool _snap = true;  // the next change is shown at once
    Tween::Tweener _slide, _tint;
};

}  // namespace KivGF
