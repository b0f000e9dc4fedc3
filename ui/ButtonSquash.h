#pragma once
// A button that gives a little when tapped: its object squashes and springs back on every click.
#include "platform/engine/object/Component.h"
#include "platform/tween/Tweener.h"

namespace KivGF {

class ButtonSquash : public Engine::Component {
public:
    static constexpr float kSquash = -0.12f;  // share of the scale
    static constexpr float kSeconds = 0.25f;

    void Awake() override;
    void OnDisable() override;

private:
    void OnClick();

    Tween::Tweener _punch;
};

}  // namespace KivGF
