// The splash view on its shipped template: the bar shows the smaller of the simulated and the real
// progress, stays hidden while that is 0, and the view fades and goes once both are at 90 % and the load
// is complete.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/SceneBuild.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UIText.h"
#include "platform/framework/GameEntry.h"
#include "ui/SplashView.h"

namespace {

using KivGF::SplashView;
// Puts the view alone into a bare world, without the launch around it, and feeds its two progress
// values by hand. The tests then step frames and read the outcome off the template's own parts:
// the tip's text, the bar's fill and the alpha of the canvas group. The view destroys itself at
// the end, so it is held by a Ref that turns false when the object is gone; Part, Alpha and the
// readers built on them may be called only while it is true.
constexpr double kFrame = 1.0 / 60;

class Splash : public ::testing::Test {
protected:
    void SetUp() override {
        // The tip's format is supplied here, so the tests can compare whole texts; {0} takes the
        // percentage.
        Framework::GameEntry::Localization().AddRawString("Loading.progress", "Loading {0}%");
        Engine::GameObject* go = Engine::InstantiateTemplate("Assets/GameMain/UI/Splash/SplashCanvas.prefab");
        ASSERT_TRUE(go);
        view = go->GetComponent<SplashView>();
        ASSERT_TRUE(view.Get());
        world.Frame(kFrame);  // started
    }
    static Engine::WorldOptions Options() {
        Engine::WorldOptions o;
        o.assetRoot = HOLE_SOURCE_ASSETS;
        return o;
    }
    // Needs a living view and an existing path, as the result of Find is used directly.
    Engine::GameObject& Part(const char* path) { return view->transform().Find(path)->gameObject(); }
    bool BarShown() { return Part("progress").activeInHierarchy(); }
    std::string Tip() { return Part("progress/progressTip").GetComponent<Engine::UIText>()->text; }
    float Fill() { return Part("progress/progressBar").GetComponent<Engine::Image>()->fillAmount(); }
    float Alpha() { return view->GetComponent<Engine::CanvasGroup>()->alpha(); }
    // Frames until `done`, at most `limit`; the number run.
    template <class F>
    int FramesUntil(F done, int limit = 1000) {
        // The condition is tested before each frame, so one that already holds gives 0. A
        // condition that is not met gives the limit, 1000 by default, which is far outside the
        // ranges the callers accept.
        int n = 0;
        while (!done() && n < limit) world.Frame(kFrame), ++n;
        return n;
    }

    // Declared before the view, so it exists when SetUp runs and is destroyed after the Ref.
    Engine::World world{Options()};
    Engine::Ref<SplashView> view;
};

TEST_F(Splash, ARealLoadDoneBeforeTheSimulationKeepsTheBarHiddenUntilItMovesAndGoesAtNinety) {
    EXPECT_EQ(SplashView::TryInstance(), view.Get());
    EXPECT_FLOAT_EQ(view->SimulateSpeed(), 1.f / 3);
    EXPECT_FALSE(BarShown()) << "nothing to show yet";
    // The real progress is complete but the simulated one is 0, and the smaller of the two counts:
    // the bar stays hidden and the view does not go.
    view->SetRealProgress(1);
    world.Frames(30, kFrame);
    ASSERT_TRUE(view) << "still loading as far as the player can see";
    EXPECT_FALSE(BarShown()) << "the simulation has not moved";
    EXPECT_FALSE(view->Dismissing());

    view->StartSimulate();
    // One frame adds a third of 1/60, about 0.0056. That is above 0, so the bar appears, yet the
    // tip still reads 0 %.
    world.Frame(kFrame);
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(Tip(), "Loading 0%");
    // 0.9 at a third per second takes 2.7 s; the dismissal starts with it, not before.
    const int frames = FramesUntil([&] { return view->Dismissing(); });
    // 162 frames in theory; one has already run above, which the tolerance of two covers.
    EXPECT_NEAR(frames, 2.7 * 60, 2);
    EXPECT_FLOAT_EQ(view->SimuProgressValue, 0.9f);
    EXPECT_EQ(Tip(), "Loading 90%") << "the tip never reads more than 90";

    // The alpha is sampled only while the view lives. The lowest value seen is its last before the
    // destruction, about 0.5 after some six frames.
    float lowest = Alpha();
    const int fade = FramesUntil([&] {
        if (view) lowest = std::min(lowest, Alpha());
        return !view;
    });
    EXPECT_NEAR(fade, 0.1 * 60, 2) << "a 0.1 s fade, then the view is gone";
    EXPECT_NEAR(lowest, 0.5f, 0.02f) << "it fades to half before it goes";
    EXPECT_EQ(SplashView::TryInstance(), nullptr);
}

TEST_F(Splash, ARealLoadStuckAtHalfHoldsTheBarAndTheTipAtFifty) {
    view->SetRealProgress(0.5f);
    view->StartSimulate();
    // Four seconds are well past the 2.7 the simulation needs, so the real progress of 0.5 is what
    // holds the view back.
    world.Frames(4 * 60, kFrame);
    ASSERT_TRUE(view) << "not dismissed while the load is not complete";
    EXPECT_FLOAT_EQ(view->SimuProgressValue, 0.9f) << "the simulation stops at 90 %";
    EXPECT_EQ(Tip(), "Loading 50%");
    EXPECT_NEAR(Fill(), 0.5f, 1e-3f) << "the bar has eased onto what is shown";
    EXPECT_FALSE(view->Dismissing());
    EXPECT_TRUE(view);
}

TEST_F(Splash, TheRealProgressIsClampedAndOnlyOneOrMoreIsComplete) {
    struct Case {
        float given, kept;
        bool complete;
    } cases[] = {{1.7f, 1, true}, {1, 1, true}, {0.999f, 0.999f, false}, {-0.5f, 0, false}};
    // No frame runs in this loop and the simulation stays at 0, so a complete case cannot dismiss
    // the view before the next one. 0.999 is kept as it is and not rounded up to complete.
    for (const Case& c : cases) {
        view->SetRealProgress(c.given);
        EXPECT_EQ(view->RealProgressValue, c.kept) << c.given;
        EXPECT_EQ(view->LoadComplete(), c.complete) << c.given;
    }
    // Above 1 shows as 1: with the simulation at its end the view goes.
    view->SetRealProgress(1.7f);
    view->StartSimulate();
    FramesUntil([&] { return !view; });
    EXPECT_FALSE(view);
}

TEST_F(Splash, TheBarEasesHalfwayToWhatIsShownEveryFrame) {
    view->SetRealProgress(1);
    // Moves the simulated progress directly, without StartSimulate. The tip follows at once,
    // before a frame has run, whereas the fill needs frames: from 0 it goes to 0.4, then covers
    // half of the remaining 0.4 and stands at 0.6.
    view->AddSimuProgress(0.8f);
    EXPECT_EQ(Tip(), "Loading 80%");
    world.Frame(kFrame);
    EXPECT_NEAR(Fill(), 0.4f, 1e-5f);
    world.Frame(kFrame);
    EXPECT_NEAR(Fill(), 0.6f, 1e-5f);
}

TEST_F(Splash, TheHealthNoticeIsShownOrHiddenWhole) {
    // The notice is switched by its group's alpha, not by activating the object, so the component
    // can be fetched while it is hidden.
    auto* health = Part("splash_health").GetComponent<Engine::CanvasGroup>();
    EXPECT_EQ(health->alpha(), 0.f) << "hidden until the launch shows it";
    view->ShowHealth(true);
    EXPECT_EQ(health->alpha(), 1.f);
    view->ShowHealth(false);
    EXPECT_EQ(health->alpha(), 0.f);
}

}  // namespace
