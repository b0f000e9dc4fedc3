#pragma once
// The floating gold label: "+amount" at the canvas point of a world position, rising 1 world unit of the
// canvas over 1 s and fading out over its second half, then hiding itself.
#include "gameplay/hud/UIEntity.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/UIText.h"
#include "platform/tween/Tweener.h"

namespace KivGF {

class UIMoneyHudEntity : public UIEntity {
public:
    static constexpr float kRiseSeconds = 1.f;
    static constexpr float kFadeDelay = 0.5f;  // seconds after the show
    static constexpr float kFadeSeconds = 0.5f;

    UIEntityData* Data() const { return _data.get(); }

protected:
    void OnInit(const Framework::UserDataPtr& userData) override;
    void OnShow(const Framework::UserDataPtr& userData) override;
    void OnHide(bool isShutdown, const Framework::UserDataPtr& userData) override;

private:
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Ref<Engine::UIText> _text;
    Tween::Tweener _sequence;
};

}  // namespace KivGF
