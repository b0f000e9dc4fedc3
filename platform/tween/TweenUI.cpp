/*
 * Makes tweens for UI objects by handing MakeValue a label, the target, the end value, a length in
 * seconds and two lambdas, one that reads the animated property and one that writes it. The
 * template argument sets the value type, and a later ChangeEndValue has to use the same one: a
 * float for a fade or a single axis, a glm::vec2 for a whole position. The lambdas capture nothing
 * and get the object as an argument.
 */
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenMake.h"

namespace Tween {

using detail::MakeValue;
using Engine::RectTransform;

Tweener DOAnchorPos(RectTransform* t, const glm::vec2& to, float seconds) {
    return MakeValue<glm::vec2>(
        "DOAnchorPos", t, to, seconds, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, const glm::vec2& v) { r.SetAnchoredPosition(v); });
}

// The setter reads y afresh at each write, so an x and a y tween can share one transform: if the
// other has moved y to 40, writing x = 10 gives {10, 40}.
Tweener DOAnchorPosX(RectTransform* t, float to, float seconds) {
    return MakeValue<float>(
        "DOAnchorPosX", t, to, seconds, [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, float v) {
            r.SetAnchoredPosition({v, r.anchoredPosition().y});
        });
}

Tweener DOAnchorPosY(RectTransform* t, float to, float seconds) {
    return MakeValue<float>(
        "DOAnchorPosY", t, to, seconds, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, float v) {
            r.SetAnchoredPosition({r.anchoredPosition().x, v});
        });
}

Tweener DOSizeDelta(RectTransform* t, const glm::vec2& to, float seconds) {
    return MakeValue<glm::vec2>(
        "DOSizeDelta", t, to, seconds, [](RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, const glm::vec2& v) { r.SetSizeDelta(v); });
}

Tweener DOFade(Engine::CanvasGroup* g, float alpha, float seconds) {
    return MakeValue<float>(
        "DOFade", g, alpha, seconds, [](Engine::CanvasGroup& x) { return x.alpha(); },
        [](Engine::CanvasGroup& x, float a) { x.SetAlpha(a); });
}

// Touches only the alpha of the colour; red, green and blue stay as they are at each write.
Tweener DOFade(Engine::Graphic* g, float alpha, float seconds) {
    return MakeValue<float>(
        "DOFade", g, alpha, seconds, [](Engine::Graphic& x) { return x.color.a; },
        [](Engine::Graphic& x, float a) { x.color.a = a; });
}

// Writes alpha along with the other channels, so this and a DOFade on the same graphic overwrite
// each other's alpha.
Tweener DOColor(Engine::Graphic* g, const Engine::Color& to, float seconds) {
    return MakeValue<Engine::Color>(
        "DOColor", g, to, seconds, [](Engine::Graphic& x) { return x.color; },
        [](Engine::Graphic& x, const Engine::Color& c) { x.color = c; });
}

Tweener DOFillAmount(Engine::Image* i, float to, float seconds) {
    return MakeValue<float>(
        "DOFillAmount", i, to, seconds, [](Engine::Image& x) { return x.fillAmount(); },
        [](Engine::Image& x, float v) { x.SetFillAmount(v); });
}

}  // namespace Tween
