// The program's start: the launch scene is there before the first frame, so the first frame already runs
// the start-up procedures and draws the splash in the device's language; a broken launch scene is the
// first load failure, with its reason.
#include <gtest/gtest.h>

#include <string>

#include "app/GameStart.h"
#include "app/ScreenStage.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/UIText.h"
#include "ui/SplashView.h"

namespace {

Engine::WorldOptions Shipped() {
    Engine::WorldOptions o;
    o.assetRoot = HOLE_SOURCE_ASSETS;
    return o;
}

TEST(GameStart, TheFirstFrameShowsTheSplashInTheDeviceLanguageWithItsHealthNoticeRule) {
    struct Case {
        Engine::SystemLanguage device;
        const char* tagline;
        const char* privacy;
        float health;  // the shipped setting shows the notice in Chinese only
    } cases[] = {{Engine::SystemLanguage::English, "Swallow them all!", "Privacy Policy", 0},
                 {Engine::SystemLanguage::ChineseSimplified, "统统吞下去！", "隐私政策", 1}};
    for (const Case& c : cases) {
        Engine::World world(Shipped());
        Engine::Application::SetSystemLanguage(c.device);
        world.RunLoadHooks();
        ASSERT_TRUE(GameStart::LoadLaunchScene()) << GameStart::LoadFailure();
        KivGF::SplashView* splash = KivGF::SplashView::TryInstance();
        ASSERT_TRUE(splash) << "there before the first frame";
        world.Frame(1.0 / 60);
        auto text = [&](const char* path) {
            return splash->transform().Find(path)->gameObject().GetComponent<Engine::UIText>()->text;
        };
        EXPECT_EQ(text("Logo/Tagline"), c.tagline);
        EXPECT_EQ(text("Compliance/Links/Privacy/Label"), c.privacy);
        auto* health =
            splash->transform().Find("splash_health")->gameObject().GetComponent<Engine::CanvasGroup>();
        EXPECT_EQ(health->alpha(), c.health) << c.tagline;
    }
    Engine::Application::SetSystemLanguage(
        Engine::SystemLanguage::English);  // a host fact: it outlives worlds
}

// Screen stages touch the start screen from kFirstTouchFrame on: by then the splash, which takes every
// touch while it is up, has gone.
TEST(GameStart, TheSplashHasGoneBeforeTheStagesFirstTouch) {
    Engine::World world(Shipped());
    world.RunLoadHooks();
    ASSERT_TRUE(GameStart::LoadLaunchScene()) << GameStart::LoadFailure();
    int frame = 0;
    while (KivGF::SplashView::TryInstance() && frame < kFirstTouchFrame) world.Frame(1.0 / 60), ++frame;
    EXPECT_LT(frame, kFirstTouchFrame) << "the splash is still up at the stages' first touch";
    EXPECT_GT(frame, 3 * 60) << "the splash stays while its bar runs to 90 %";
}

TEST(GameStart, ALaunchSceneThatCannotLoadSaysWhy) {
    Engine::WorldOptions o = Shipped();
    o.assetRoot = std::string(HOLE_TEST_FIXTURES) + "/no-such-assets";
    Engine::World world(o);
    EXPECT_FALSE(GameStart::LoadLaunchScene());
    const std::string failure = GameStart::LoadFailure();
    EXPECT_NE(failure.find("Assets/GameMain/Scenes/Launch.scene"), std::string::npos) << failure;
}

}  // namespace
