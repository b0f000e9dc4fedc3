/*
 * Runs one pooled money label: OnInit caches its components, OnShow sets position, text and alpha
 * and starts a tween sequence, and the end of that sequence hides the entity. OnHide kills the
 * sequence, so a label hidden early leaves no tween running on it.
 */
#include "gameplay/hud/UIMoneyHudEntity.h"

#include "base/util/MathUtil.h"
#include "gameplay/EntityExtension.h"
#include "gameplay/hud/UIEntityManager.h"
#include "platform/engine/object/GameObject.h"
#include "platform/tween/Tween.h"

namespace KivGF {

void UIMoneyHudEntity::OnInit(const Framework::UserDataPtr& userData) {
    UIEntity::OnInit(userData);
    _text = GetComponent<Engine::UIText>();
    Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
    _canvasGroup = group ? group : gameObject().AddComponent<Engine::CanvasGroup>();
}

void UIMoneyHudEntity::OnShow(const Framework::UserDataPtr& userData) {
    UIEntity::OnShow(userData);
    // A pooled label may come back while the sequence of its last show still runs.
    _sequence.Kill();
    if (Engine::RectTransform* rect = CachedRectTransform())
        rect->SetAnchoredPosition(
            UIEntityManager::Instance()->World3DPosition2UIEntityPosition(_data->Position));
    if (Engine::UIText* text = _text.Get())
        text->text = "+" + MathUtil::FormatCurrency(_data->DefaultDecimalValue, 1);
    Engine::CanvasGroup* group = _canvasGroup.Get();
    // The fade of an earlier show ends at alpha 0, so a reused label would stay invisible without
    // this reset.
    if (group) group->SetAlpha(1);

    Engine::Ref<UIMoneyHudEntity> self(this);
    // The move is relative, so the start position must be set before this point. The joined fade
    // takes 0.5 s of delay plus 0.5 s of fading, which equals the 1 s rise, so both end together
    // and OnComplete follows.
    _sequence = Tween::Sequence()
                    .Append(Tween::DOMove(&transform(), glm::vec3(0.f, 1.f, 0.f), kRiseSeconds).SetRelative())
                    .Join(Tween::DOFade(group, 0.f, kFadeSeconds).SetDelay(kFadeDelay))
                    .OnComplete([self] {
                        if (UIMoneyHudEntity* label = self.Get(); label && label->Available())
                            EntityExtension::HideEntity(*label);
                    })
                    .SetLink(this);
}

void UIMoneyHudEntity::OnHide(bool isShutdown, const Framework::UserDataPtr& userData) {
    _sequence.Kill();
    UIEntity::OnHide(isShutdown, userData);
}

}  // namespace KivGF
