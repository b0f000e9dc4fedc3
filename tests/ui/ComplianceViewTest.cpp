// The compliance links on their shipped template, against the desktop publisher plug-in: which buttons
// show for which channel and under-age level, when the plug-in is asked again, and which plug-in page each
// click opens (with and without the ad bridge).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/bridge/RavSDKPlugDesktop.h"
#include "platform/engine/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/SceneBuild.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/RavHomeView.h"

namespace {

using Bridge::RavSDKPlugDesktop;
using RavSDK::RavHomeView;
// The tests step the world by this fixed sixtieth of a second, so a wait is a count of frames.
constexpr double kFrame = 1.0 / 60;
// The three lone buttons as a designer places them (a test asset beside the shipped ones).
const std::string kLoneButtons = std::string(HOLE_TEST_FIXTURES) + "/ui/LoneComplianceButtons.prefab";

// Each test gets its own world, built before Start runs. The plug-in settings can therefore be
// written before Start, so that the view's first enable reads them, or after it, in which case
// Reenable has to follow.
class Compliance : public ::testing::Test {
protected:
    // Static because the initializer of world calls it while the fixture is still being built.
    static Engine::WorldOptions Options() {
        Engine::WorldOptions o;
        o.assetRoot = HOLE_SOURCE_ASSETS;
        return o;
    }
    // With the SDK object and its ad bridge, as the app starts; without, the bridge is absent.
    void Start(bool withSdk = true) {
        // The hooks run before the template is made, so the view already has a bridge to ask at
        // its first enable.
        if (withSdk) world.RunLoadHooks();
        root = Engine::InstantiateTemplate("Assets/GameMain/UI/Views/RavHomeView.prefab");
        ASSERT_TRUE(root);
        world.Frame(kFrame);
    }
    RavHomeView& view() { return *root->GetComponent<RavHomeView>(); }
    // The path is relative to the template's root and must exist, as the result of Find is used
    // directly. activeSelf reads the object's own switch, not that of its parents.
    bool Shown(const char* path) { return root->transform().Find(path)->gameObject().activeSelf(); }
    Engine::Button& ButtonAt(const char* path) {
        return *root->transform().Find(path)->gameObject().GetComponent<Engine::Button>();
    }
    // The view asks the plug-in when it is enabled, so a setting changed after Start shows on the
    // buttons only after this switch off and on.
    void Reenable() {
        root->SetActive(false);
        root->SetActive(true);
    }
    // Counts the whole journal by exact method name, not just the calls since the last step. A
    // test expecting 1 needs a method nothing called earlier; otherwise it compares with a count
    // taken before, as with getUnderAgeLimitLevelStatic below.
    static int Calls(const std::string& method) {
        const auto& calls = RavSDKPlugDesktop::Current().calls();
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.method == method; }));
    }
    // A reference to the plug-in's live settings: writing through it changes what the next
    // question is answered with.
    static Bridge::RavSDKPlugSettings& Plug() { return RavSDKPlugDesktop::Current().settings(); }

    Engine::World world{Options()};
    Engine::GameObject* root = nullptr;
};

// "HeyTap_OPPO_Store" is lowered to "heytap_oppo_store", which contains "oppo", so the button
// shows. "OPP0" ends in the digit zero and does not match. An empty channel is still logged, as
// the bare prefix.
TEST_F(Compliance, MoreGamesShowsForAnOppoChannelFoundAnywhereInTheLowerCasedName) {
    struct Case {
        const char* channel;
        bool shown;
        const char* logged;
    } cases[] = {{"OPPO", true, "渠道:oppo"},
                 {"HeyTap_OPPO_Store", true, "渠道:heytap_oppo_store"},
                 {"oppo应用商店", true, "渠道:oppo应用商店"},
                 {"HUAWEI", false, "渠道:huawei"},
                 {"OPP0", false, "渠道:opp0"},
                 {"", false, "渠道:"}};
    Start();
    for (const Case& c : cases) {
        // A new capture for each case, opened before the re-enable that logs the channel, so a
        // line from an earlier case cannot satisfy this one.
        Engine::LogCapture log;
        Plug().appChannel = c.channel;
        Reenable();
        EXPECT_EQ(Shown("MoreGames"), c.shown) << c.channel;
        EXPECT_TRUE(log.Has(Engine::LogLevel::Info, c.logged)) << c.channel;
    }
}

TEST_F(Compliance, WithoutTheAdBridgeThereIsNoChannelAndThePagesStayShut) {
    Start(false);
    EXPECT_FALSE(Shown("MoreGames")) << "no bridge, no channel";
    // Taken after Start, so calls made while the view came up are left out. Comparing the whole
    // journal's size catches a call of any name, not just the two page methods.
    const size_t before = RavSDKPlugDesktop::Current().calls().size();
    ButtonAt("Links/Privacy").onClick();
    ButtonAt("Links/UserAgreement").onClick();
    EXPECT_EQ(RavSDKPlugDesktop::Current().calls().size(), before) << "neither page is asked for";
}

TEST_F(Compliance, TheAgeTipShowsForAnyUnderAgeLevelButZero) {
    Start();
    // -1 tells "not zero" apart from "above zero", and the second 0 comes after shown levels to
    // prove that the tip is also hidden again.
    for (int level : {0, 8, -1, 0, 16}) {
        Plug().underAgeLimitLevel = level;
        Reenable();
        EXPECT_EQ(Shown("AgeTip"), level != 0) << level;
    }
}

TEST_F(Compliance, EachClickOpensItsPluginPage) {
    // Both settings are in place before Start, so the first enable already shows the two
    // conditional buttons and no Reenable is needed.
    Plug().appChannel = "oppo";
    Plug().underAgeLimitLevel = 8;
    Start();
    const std::pair<const char*, const char*> clicks[] = {{"MoreGames", "jumpLeisureSubject"},
                                                          {"AgeTip", "showEligibleAgeAlertStatic"},
                                                          {"Links/Privacy", "jumpToPrivacyPolicyView"},
                                                          {"Links/UserAgreement", "jumpToUserAgreementView"}};
    // Each button has a method of its own, so one wired to another's page would leave its expected
    // count at 0.
    for (auto [button, method] : clicks) {
        Engine::LogCapture log;
        ButtonAt(button).onClick();
        EXPECT_EQ(Calls(method), 1) << button;
        EXPECT_TRUE(log.Contains(std::string("RavSDKPlug: ") + method)) << "the desktop stand-in journals it";
    }
}

TEST_F(Compliance, TheViewAsksAgainOnEveryEnableTheLoneAgeTipButtonOnlyOnce) {
    Start();
    // Set between the two enables: the view has already asked and got 0, while the lone button,
    // created next, gets 8.
    Plug().underAgeLimitLevel = 8;
    Engine::GameObject* lone = Engine::InstantiateTemplate(kLoneButtons);
    ASSERT_TRUE(lone);
    world.Frame(kFrame);
    Engine::GameObject& badge = lone->transform().Find("AgeTipHolder/Badge")->gameObject();
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_FALSE(Shown("AgeTip")) << "the view asked when it was enabled, at 0";

    Plug().underAgeLimitLevel = 0;
    // The baseline is taken once both have asked. After it the view and the lone button's holder
    // are each switched off and on, so a rise of 1 means that just one of them asked again.
    const int asked = Calls("getUnderAgeLimitLevelStatic");
    Reenable();
    Engine::GameObject& holder = lone->transform().Find("AgeTipHolder")->gameObject();
    // The holder is switched, not the badge, so the test never touches the badge's own flag, which
    // is read below.
    holder.SetActive(false);
    holder.SetActive(true);
    world.Frame(kFrame);
    EXPECT_EQ(Calls("getUnderAgeLimitLevelStatic"), asked + 1) << "only the view asks again";
    EXPECT_TRUE(badge.activeSelf()) << "the lone button keeps what it was told first";

    // The level is 0 by now, yet the click still opens the page: the button does not check the
    // level again.
    badge.GetComponent<Engine::Button>()->onClick();
    EXPECT_EQ(Calls("showEligibleAgeAlertStatic"), 1);
}

// Start also brings up the view, whose links open the same pages, but only the lone buttons are
// clicked here, so the counts are theirs.
TEST_F(Compliance, TheLonePrivacyAndAgreementButtonsOpenTheirPages) {
    Start();
    Engine::GameObject* lone = Engine::InstantiateTemplate(kLoneButtons);
    ASSERT_TRUE(lone);
    world.Frame(kFrame);  // they attach before their first frame
    lone->transform().Find("Privacy")->gameObject().GetComponent<Engine::Button>()->onClick();
    lone->transform().Find("Agree")->gameObject().GetComponent<Engine::Button>()->onClick();
    EXPECT_EQ(Calls("jumpToPrivacyPolicyView"), 1);
    EXPECT_EQ(Calls("jumpToUserAgreementView"), 1);
}

// On the shipped splash, over the title and the bar, a finger on a link opens its page.
TEST_F(Compliance, OnTheSplashAFingerOnALinkOpensItsPage) {
    auto scripted = std::make_unique<Engine::ScriptedInput>();
    // The reference is taken before the pointer is moved into the world. The world then owns the
    // input, and the test goes on steering it through this reference.
    Engine::ScriptedInput& finger = *scripted;
    world.SetInputBackend(std::move(scripted));
    // Start is not used, as the view comes with the scene. root stays null, so the helpers that go
    // through it cannot be used here.
    world.RunLoadHooks();
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Assets/GameMain/Scenes/Launch.scene").IsValid());
    world.Frame(kFrame);
    for (auto [path, method] :
         {std::pair{"SplashCanvas/Compliance/Links/Privacy", "jumpToPrivacyPolicyView"},
          std::pair{"SplashCanvas/Compliance/Links/UserAgreement", "jumpToUserAgreementView"}}) {
        // Corners 0 and 2 lie opposite each other, so their midpoint is the link's centre: (100,
        // 40) and (300, 80) give (200, 60). The result goes in as a finger position, which takes
        // the canvas's world units to be screen points.
        auto c = Engine::GameObject::Find(path)->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        finger.FingerDown(0, glm::vec2(c[0] + c[2]) * 0.5f);
        world.Frame(kFrame);
        // The finger is lifted before the next link, so each link gets a press and release of its
        // own under the same finger id.
        finger.FingerUp(0);
        world.Frames(2, kFrame);
        EXPECT_EQ(Calls(method), 1) << path;
    }
}

}  // namespace
