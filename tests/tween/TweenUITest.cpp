/*
 * Plays tweens on canvas groups, rect transforms and images in a UI scene and checks what the
 * elements show partway and at the end. Each test builds its own scene, makes the tweens and runs
 * frames to absolute times, so those times must rise within a test.
 */
#include <gtest/gtest.h>

#include "platform/engine/time/Time.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/tween/Tween.h"
#include "tests/engine/ui/UITestScene.h"

using namespace Engine;
using Tween::Ease;
using Tween::Tweener;

namespace {

// Steps of 0.125 s are sums without rounding in binary; the small margin keeps a time already
// reached from costing another frame.
void RunTo(UITest::Scene& s, double seconds) {
    while (Time::time() < seconds - 1e-9) s.world.Frame(0.125);
}

TEST(TweenUI, KeptFadeShowsFromTransparentAndHidesAtOnce) {
    // An upgrade panel: hidden without a tween when its form opens, then shown and hidden with the kept
    // fade, whose start is the alpha it had when it was made.
    UITest::Scene s;
    Image* panel = s.Add("Upgrade", {0, 0}, {300, 100});
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    // Has to come before the tween is made, since the alpha of that moment becomes the start to
    // which Rewind returns.
    group->SetAlpha(0);
    Tweener fade = Tween::DOFade(group, 1, 0.5f).SetAutoKill(false);
    fade.Restart();
    RunTo(s, 0.25);
    EXPECT_NEAR(group->alpha(), 0.75f, 1e-5f);  // OutQuad at half time
    RunTo(s, 1);
    EXPECT_EQ(group->alpha(), 1.f);
    fade.Rewind();
    EXPECT_EQ(group->alpha(), 0.f);
    // A rewound tween is paused, so half a second more leaves the panel hidden until Restart.
    RunTo(s, 1.5);
    EXPECT_EQ(group->alpha(), 0.f);
    fade.Restart();
    RunTo(s, 2);
    EXPECT_EQ(group->alpha(), 1.f);
    EXPECT_TRUE(fade.IsActive());
}

TEST(TweenUI, DialogSlidesUpAndDownByItsAnchoredY) {
    UITest::Scene s;
    Image* dialog = s.Add("Dialog", {0, -240}, {400, 300}, nullptr, {0.5f, 0});
    RectTransform* rt = dialog->rectTransform();
    Tween::DOAnchorPosY(rt, 350, 0.5f).SetEase(Ease::Linear);
    RunTo(s, 0.25);
    // Halfway over the 590 units from -240 to 350: -240 + 295 = 55.
    EXPECT_NEAR(rt->anchoredPosition().y, 55.f, 1e-3f);
    EXPECT_EQ(rt->anchoredPosition().x, 0.f);
    RunTo(s, 0.5);
    EXPECT_NEAR(rt->anchoredPosition().y, 350.f, 1e-4f);
    // Starts from where the first tween ended, (0, 350), and moves both axes.
    Tween::DOAnchorPos(rt, {100, -240}, 0.5f).SetEase(Ease::Linear);
    RunTo(s, 1);
    EXPECT_NEAR(glm::distance(rt->anchoredPosition(), glm::vec2(100, -240)), 0.f, 1e-3f);
}

TEST(TweenUI, FillColourAndGraphicFade) {
    UITest::Scene s;
    Image* bar = s.Add("Bar", {0, 0}, {300, 20});
    bar->SetFillAmount(0);
    Tween::DOFillAmount(bar, 1, 1).SetEase(Ease::Linear);
    Image* icon = s.Add("Icon", {0, 0}, {20, 20});
    Tween::DOColor(icon, {0, 0, 1, 1}, 1).SetEase(Ease::Linear);
    Image* hint = s.Add("Hint", {0, 0}, {20, 20});
    Tween::DOFade(hint, 0, 1).SetEase(Ease::Linear);
    RunTo(s, 0.5);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 1e-5f);
    // The icon begins white: red falls from 1 to 0.5 while blue stays at 1.
    EXPECT_NEAR(icon->color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(icon->color.b, 1.f, 1e-5f);
    EXPECT_NEAR(hint->color.a, 0.5f, 1e-5f);
    // Fading an image changes only the alpha of its colour.
    EXPECT_EQ(hint->color.r, 1.f);
}

TEST(TweenUI, LabelRisesAndFadesThenHidesItself) {
    // A money label: up one world unit over 1 s, faded out from 0.5 s, hidden when the sequence ends.
    UITest::Scene s;
    Image* label = s.Add("Money", {0, 0}, {100, 40});
    auto* group = label->gameObject().AddComponent<CanvasGroup>();
    const glm::vec3 start = label->transform().position();
    bool hidden = false;
    Tween::Sequence()
        .Append(Tween::DOMove(&label->transform(), {0, 1, 0}, 1).SetRelative())
        .Join(Tween::DOFade(group, 0, 0.5f).SetDelay(0.5f))
        .OnComplete([&] { hidden = true; });
    RunTo(s, 0.5);
    // The delay ends at this very time, so the fade has not begun; delay and fade together fill
    // the one second of the rise.
    EXPECT_EQ(group->alpha(), 1.f);
    EXPECT_FALSE(hidden);
    RunTo(s, 1);
    EXPECT_EQ(group->alpha(), 0.f);
    EXPECT_NEAR(glm::distance(label->transform().position(), start + glm::vec3(0, 1, 0)), 0.f, 1e-4f);
    EXPECT_TRUE(hidden);
}

TEST(TweenUI, DestroyedElementKillsItsTweenQuietly) {
    UITest::Scene s;
    Image* bar = s.Add("Bar", {0, 0}, {300, 20});
    bool completed = false;
    Tweener t = Tween::DOFillAmount(bar, 0, 1).OnComplete([&] { completed = true; });
    RunTo(s, 0.25);
    Object::Destroy(&bar->gameObject());
    // Runs well past the tween's end, so a late completion would show.
    RunTo(s, 2);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
