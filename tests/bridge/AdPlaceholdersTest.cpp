// What the window shows of the simulated ads, without drawing: which ad covers the screen, its
// countdown, the close button that ends it early, clicks on the ad, the banner strip, and where each
// sits on screens of different sizes.
#include <gtest/gtest.h>

#include "platform/bridge/AdPlaceholders.h"
#include "platform/bridge/NativeObject.h"
#include "platform/bridge/RavSDKPlugDesktop.h"
#include "platform/engine/World.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"

namespace {

using namespace Bridge;
using Cover = AdPlaceholders::Cover;

// Simulated ads are started on the desktop plug-in and checked from two sides: what AdPlaceholders
// says is on the screen, and which reports reach the game. Commands go in through CallStatic and
// presses through AdPlaceholders::Press; reports come back as messages to the object named
// "RavSDKManager", where Inbox stores each as its method name, a space and the JSON text. They
// arrive with a world frame, so the tests step the world before reading them. Take empties the
// inbox, so each check sees just what came since the last one.
class Inbox : public Engine::Component {
public:
    std::vector<std::string> got;
    void Awake() override {
        // m points to a string literal, so the pointer each lambda copies stays valid after the
        // loop has ended.
        for (const char* m : {"onVideoRewardedCallback", "onSplashShowCallback", "onSplashCloseCallback",
                              "onSplashClickCallback", "onBannerShowCallback", "onBannerCloseCallback",
                              "onBannerClickCallback", "onInterstitialShowCallback",
                              "onInterstitialCloseCallback", "onInterstitialClickCallback"})
            RegisterMessage(m, [this, m](const std::string& t) { got.push_back(std::string(m) + " " + t); });
    }
    std::vector<std::string> Take() { return std::exchange(got, {}); }
};

class AdPlaceholdersTest : public ::testing::Test {
protected:
    static constexpr glm::vec2 kScreen{540, 960};
    // Members are built in the order they are declared, so the world exists before the inbox
    // object and the plug-in are created, and it outlives the plug handle.
    Engine::World world;
    Inbox* inbox = Engine::GameObject::Create("RavSDKManager")->AddComponent<Inbox>();
    std::shared_ptr<NativeObject> plug = NativeObject::Create(RavSDKPlugDesktop::kClassName);
    // The 0 puts the banner at the bottom of the screen; 1 would put it at the top.
    AdPlaceholders::Layout layout = AdPlaceholders::LayoutFor(kScreen, 0);

    // Relies on Current() giving a result from the moment the fixture is built, even before Start.
    AdPlaceholders Ads() { return *AdPlaceholders::Current(); }
    void Start(bool splash = false) {
        // Only the first flag varies, and it decides whether a splash ad comes up with the start.
        // The other four stay on in all tests.
        plug->CallStatic("initRavSDK", splash, true, true, true, true);
        // The frame delivers what the start itself reports, and Take drops it, so a test begins
        // with an empty inbox.
        world.Frame(0.02);
        inbox->Take();
    }
    void Seconds(double s) {
        // Lengths are rounded up to whole quarter seconds: 0.3 would run two frames, 0.5 s in all.
        for (double t = 0; t < s - 1e-9; t += 0.25) world.Frame(0.25);
    }
    // True means an ad took the press; false leaves it to the game.
    bool Press(glm::vec2 p) {
        const bool taken = Ads().Press(p, kScreen);
        world.Frame(0.02);  // the report arrives with the next frame
        return taken;
    }
};

TEST_F(AdPlaceholdersTest, NothingShowsAndNothingIsTakenBeforeAnyAd) {
    EXPECT_EQ(Ads().cover(), Cover::None);
    EXPECT_FALSE(Press(layout.card.center())) << "nothing started, nothing in the way";
    Start();
    EXPECT_EQ(Ads().cover(), Cover::None);
    EXPECT_FALSE(Ads().bannerShown());
    EXPECT_FALSE(Press(layout.close.center()));
    EXPECT_FALSE(Press(layout.banner.center()));
    EXPECT_TRUE(inbox->Take().empty());
}

TEST_F(AdPlaceholdersTest, VideoCountsDownAndItsCloseButtonEndsItWithoutReward) {
    Start();
    RavSDKPlugDesktop::Current().settings().videoSeconds = 5;
    plug->CallStatic("playVideoAds");
    EXPECT_EQ(Ads().cover(), Cover::Video);
    EXPECT_EQ(Ads().secondsLeft(), 5);
    Seconds(1.25);
    EXPECT_EQ(Ads().secondsLeft(), 4) << "3.75 s left shows 4";
    // The share already played: 1.25 of 5 seconds.
    EXPECT_FLOAT_EQ(Ads().videoProgress(), 0.25f);

    EXPECT_TRUE(Press(layout.card.center())) << "the game under it does not get the press";
    EXPECT_EQ(Ads().cover(), Cover::Video) << "only the close button ends a video";
    EXPECT_TRUE(inbox->Take().empty());

    EXPECT_TRUE(Press(layout.close.center()));
    EXPECT_EQ(Ads().cover(), Cover::None);
    // Code 1 stands for a video ended early, while one that runs to its end reports 0. Comparing
    // the whole vector also shows that no other message came with it.
    EXPECT_EQ(inbox->Take(), std::vector<std::string>{R"(onVideoRewardedCallback {"code":1})"});
    Seconds(5);
    EXPECT_TRUE(inbox->Take().empty()) << "no second report when its time would have run out";
}

TEST_F(AdPlaceholdersTest, VideoWatchedToTheEndStillGivesTheReward) {
    Start();
    RavSDKPlugDesktop::Current().settings().videoSeconds = 2;
    plug->CallStatic("playVideoAds");
    // One quarter-second frame more than the video's 2 seconds, so its end has certainly been
    // passed.
    Seconds(2.25);
    EXPECT_EQ(Ads().cover(), Cover::None);
    EXPECT_EQ(inbox->Take(), std::vector<std::string>{R"(onVideoRewardedCallback {"code":0})"});
}

TEST_F(AdPlaceholdersTest, InterstitialAndSplashAreClickedOnTheirFaceAndClosedByTheButton) {
    struct Case {
        const char* what;
        bool splash;
        Cover cover;
        const char* click;
        const char* close;
    };
    const Case cases[] = {
        {"interstitial", false, Cover::Interstitial, R"(onInterstitialClickCallback {"code":0})",
         R"(onInterstitialCloseCallback {"code":0})"},
        {"splash", true, Cover::Splash, R"(onSplashClickCallback {"code":0})",
         R"(onSplashCloseCallback {"code":0})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.splash);
        // The splash is already up after Start, so only the interstitial needs a command to
        // appear.
        if (!c.splash) plug->CallStatic("showInters");
        // Drops whatever the opening reported, so that the click is the only message in the check
        // below.
        world.Frame(0.02);
        inbox->Take();
        EXPECT_EQ(Ads().cover(), c.cover);
        EXPECT_GE(Ads().secondsLeft(), 1);
        EXPECT_TRUE(Press(layout.card.center()));
        // The click does not close the ad: no close report comes with it, and the button still has
        // an ad to close.
        EXPECT_EQ(inbox->Take(), std::vector<std::string>{c.click});
        EXPECT_TRUE(Press(layout.close.center()));
        EXPECT_EQ(Ads().cover(), Cover::None);
        EXPECT_EQ(inbox->Take(), std::vector<std::string>{c.close});
        // The countdown was cut short, so time runs on here to show that it does not send a second
        // close report.
        Seconds(4);
        EXPECT_TRUE(inbox->Take().empty()) << "closed once";
    }
}

TEST_F(AdPlaceholdersTest, AVideoCoversAnInterstitialAndItsButtonClosesTheVideoFirst) {
    Start();
    plug->CallStatic("showInters");
    plug->CallStatic("playVideoAds");
    world.Frame(0.02);
    inbox->Take();
    EXPECT_EQ(Ads().cover(), Cover::Video);
    // One press closes only the cover on top. The interstitial is still there afterwards, and no
    // close report has been sent for it.
    Press(layout.close.center());
    EXPECT_EQ(Ads().cover(), Cover::Interstitial);
    EXPECT_EQ(inbox->Take(), std::vector<std::string>{R"(onVideoRewardedCallback {"code":1})"});
}

TEST_F(AdPlaceholdersTest, BannerStripTakesPressesOnlyWhileShown) {
    Start();
    plug->CallStatic("showBanner", 0);
    world.Frame(0.02);
    EXPECT_EQ(inbox->Take(), std::vector<std::string>{R"(onBannerShowCallback {"code":0})"});
    EXPECT_TRUE(Ads().bannerShown());
    EXPECT_FALSE(Ads().covering()) << "the game plays on around a banner";
    // y runs upwards from the lower edge, and the strip is 75 pixels high on this screen, so y =
    // 10 lies inside it.
    EXPECT_TRUE(Press({100, 10}));
    EXPECT_EQ(inbox->Take(), std::vector<std::string>{R"(onBannerClickCallback {"code":0})"});
    EXPECT_FALSE(Press({100, layout.banner.max().y + 2})) << "just above the strip is the game's";

    plug->CallStatic("hideBanner");
    world.Frame(0.02);
    EXPECT_FALSE(Ads().bannerShown());
    EXPECT_FALSE(Press({100, 10}));
    // The close report stands alone, so the press on the hidden strip sent no click.
    EXPECT_EQ(inbox->Take(), std::vector<std::string>{R"(onBannerCloseCallback {"code":0})"});
}

TEST(AdPlaceholdersLayoutTest, PlacesScaleWithTheScreenAndStayOnIt) {
    struct Case {
        glm::vec2 screen;
        float banner;  // pixels: the 150 canvas units the screens keep free, as the canvas scales them
    };
    // The canvas scale is the smaller of width / 1080 and height / 1920. For 960x540 that is 540 /
    // 1920 = 0.28125, and 150 × 0.28125 = 42.1875; 1080x2400 stays at 150 because its width is the
    // limit.
    for (const Case c : {Case{{1080, 1920}, 150}, Case{{540, 960}, 75}, Case{{960, 540}, 42.1875f},
                         Case{{1280, 720}, 56.25f}, Case{{1080, 2400}, 150}}) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        const auto l = AdPlaceholders::LayoutFor(c.screen, 0);
        EXPECT_FLOAT_EQ(l.banner.size.y, c.banner);
        EXPECT_FLOAT_EQ(l.banner.size.x, c.screen.x);
        EXPECT_EQ(l.banner.position, glm::vec2(0.f));
        EXPECT_FLOAT_EQ(AdPlaceholders::LayoutFor(c.screen, 1).banner.max().y, c.screen.y) << "a top banner";
        for (const Engine::UIRect& r : {l.badge, l.countdown, l.close, l.card}) {
            // With two opposite corners inside the screen, the whole rectangle is inside.
            EXPECT_TRUE(l.screen.Contains(r.min()) && l.screen.Contains(r.max()));
        }
        EXPECT_GT(l.close.min().x, c.screen.x * 0.75f) << "close in the top right corner";
        EXPECT_GT(l.close.min().y, c.screen.y * 0.75f);
        EXPECT_LT(l.badge.max().x, c.screen.x * 0.5f) << "the countdown in the top left";
        EXPECT_LT(l.countdown.max().x, l.close.min().x);
        // The target may be larger than the drawn button but must not be smaller, or a part of the
        // button would lie outside it.
        EXPECT_TRUE(l.closeTarget.Contains(l.close.min()) && l.closeTarget.Contains(l.close.max()));
    }
}

}  // namespace
