// The desktop publisher-SDK plug-in: its simulated ad network, user-service answers, event journal and
// the reports it sends back to "RavSDKManager".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/bridge/NativeObject.h"
#include "platform/bridge/RavSDKPlugDesktop.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"

namespace {

using namespace Bridge;

// The inbox hears only the names in this list. A report under a name that is missing here would
// never reach `got`, so a new kind of report has to be added before a test can expect it.
const char* const kReports[] = {"onVideoRewardedCallback",
                                "onSplashShowCallback",
                                "onSplashCloseCallback",
                                "onSplashClickCallback",
                                "onBannerShowCallback",
                                "onBannerCloseCallback",
                                "onBannerClickCallback",
                                "onInterstitialShowCallback",
                                "onInterstitialCloseCallback",
                                "onInterstitialClickCallback",
                                "onReceiveNativeAdSuccessCallback",
                                "onReceiveNativeAdFailedCallback",
                                "onShowNativeAdCallback",
                                "onClickNativeAdCallback",
                                "onNativeAdCloseCallback",
                                "onNativeAdVisibleCallback",
                                "onBackPressedCallback",
                                "onLoginSuccessCallback",
                                "onLoginFaildCallback",
                                "onSwitchLoginSuccessCallback",
                                "onSwitchLoginFaildCallback"};

// Stands where the SDK layer's receiver stands and writes down every report as "method text".
class ReportInbox : public Engine::Component {
public:
    std::vector<std::string> got;
    void Awake() override {
        // The lambda keeps `m` by value. It points at a string literal, so it stays valid for as
        // long as the handler is registered.
        for (const char* m : kReports)
            RegisterMessage(m, [this, m](const std::string& t) { got.push_back(std::string(m) + " " + t); });
    }
    // Hands over the reports and leaves the list empty, so each check sees only what came in since
    // the previous Take.
    std::vector<std::string> Take() { return std::exchange(got, {}); }
};

// Sets up a world, a listening inbox and a handle to the plug-in, in that order. Members are built
// as declared and the object needs a running world, so `world` has to stay first. Tests call
// through `plug`, run frames to let time pass and reports arrive, then compare what `inbox` took.
class RavSDKPlugTest : public ::testing::Test {
protected:
    Engine::World world;
    // The object's name is the address the plug-in sends its reports to; under another name the
    // inbox would stay empty. The fixture holds only a plain pointer and never deletes the
    // component.
    ReportInbox* inbox = Engine::GameObject::Create("RavSDKManager")->AddComponent<ReportInbox>();
    std::shared_ptr<NativeObject> plug = NativeObject::Create(RavSDKPlugDesktop::kClassName);

    // Runs whole frames until at least `s` seconds have passed: 2.5 gives five frames of 0.5, 0.7
    // gives two, and 0 gives none. The small margin keeps rounding in the summed `t` from adding
    // an extra frame.
    void Seconds(double s, double frame = 0.5) {
        for (double t = 0; t < s - 1e-9; t += frame) world.Frame(frame);
    }
    // Starts the ad functions with the first flag off. The splash test turns that flag on and gets
    // splash reports; leaving it off here keeps them out of the other tests' expected lists.
    void InitAll() {
        plug->CallStatic("initRavSDK", false, true, true, true, true);
        world.Frame(0.02);
    }
};

TEST_F(RavSDKPlugTest, VideoIsReadyOnlyOnceTheAdFunctionsAreStarted) {
    ASSERT_TRUE(plug);
    EXPECT_FALSE(plug->CallStatic<bool>("isVideoReady"));
    EXPECT_FALSE(plug->CallStatic<bool>("isInterstitialReady"));
    InitAll();
    EXPECT_TRUE(plug->CallStatic<bool>("isVideoReady"));
    EXPECT_TRUE(plug->CallStatic<bool>("isInterstitialReady"));
    // The settings are reached by reference and consulted at each call, so a change takes effect
    // without starting the plug-in again.
    RavSDKPlugDesktop::Current().settings().videoReady = false;
    EXPECT_FALSE(plug->CallStatic<bool>("isVideoReady"));
}

TEST_F(RavSDKPlugTest, RewardedVideoEndsWithItsCodeAfterItsLength) {
    struct Case {
        const char* what;
        bool watchToEnd;
        bool pressClose;
        double endsAfter;
        const char* report;
    };
    const Case cases[] = {
        {"watched to the end", true, false, 15, R"(onVideoRewardedCallback {"code":0})"},
        {"player leaves early", false, false, 3, R"(onVideoRewardedCallback {"code":1})"},
        {"close button", true, true, 0.5, R"(onVideoRewardedCallback {"code":1})"},
    };
    // Started once for all the cases: each one must leave the video ready to play again and the
    // inbox empty for the next.
    InitAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& plugin = RavSDKPlugDesktop::Current();
        plugin.settings().watchToEnd = c.watchToEnd;
        plug->CallStatic("playVideoAds");
        EXPECT_FALSE(plug->CallStatic<bool>("isVideoReady")) << "one video at a time";
        // Stops half a second short of the expected end. For the full video that is 29 frames, or
        // 14.5 s, and the short frame below brings it to 14.52 s with nothing reported yet. With
        // the close button it is zero frames, so the video is closed at once.
        Seconds(c.endsAfter - 0.5);
        if (c.pressClose) plugin.ads().CloseVideo();
        world.Frame(0.02);
        // The close button case is exempt because its report may already have arrived in the frame
        // just run.
        EXPECT_TRUE(c.pressClose || inbox->got.empty()) << "nothing before the end";
        // Carries the full video past its end, from 14.52 s to 15.02 s. The short frame after it
        // gives a report sent during this step a frame to arrive in.
        Seconds(0.5);
        world.Frame(0.02);
        // Comparing the whole list also proves that the video reported exactly once.
        EXPECT_EQ(inbox->Take(), std::vector<std::string>{c.report});
    }
}

TEST_F(RavSDKPlugTest, VideoRunsOnRealTimeWhileTheGameIsPaused) {
    InitAll();
    // With the time scale at 0 scaled game time stands still, so a countdown based on it would
    // never reach the end and no report would come.
    Engine::Time::SetTimeScale(0);
    RavSDKPlugDesktop::Current().settings().videoSeconds = 2;
    plug->CallStatic("playVideoAds");
    // Five frames of 0.5 s: four use up the two seconds of video, and the fifth leaves room for
    // the report to be delivered.
    Seconds(2.5);
    EXPECT_EQ(inbox->Take(), std::vector<std::string>{R"(onVideoRewardedCallback {"code":0})"});
}

TEST_F(RavSDKPlugTest, PlayingWithoutAReadyVideoReportsAFailureSoTheGameClosesIt) {
    // InitAll is deliberately not called, so no video is ready. The answer is the same code 1 as
    // for a video left early; without any report a game waiting for the callback would wait
    // forever.
    plug->CallStatic("playVideoAds");
    world.Frame(0.02);
    EXPECT_EQ(inbox->Take(), std::vector<std::string>{R"(onVideoRewardedCallback {"code":1})"});
}

TEST_F(RavSDKPlugTest, TheVideoCountsDownInRealTimeToItsEnd) {
    InitAll();
    auto& ads = RavSDKPlugDesktop::Current().ads();
    RavSDKPlugDesktop::Current().settings().videoSeconds = 2;
    plug->CallStatic("playVideoAds");
    // The first entry is read before any frame has run, so it is the full length.
    std::vector<float> left{ads.videoSecondsLeft()};
    for (int i = 0; i < 4; ++i) {
        world.Frame(0.5);
        // Four frames add only three entries, 1.5, 1 and 0.5, because the fourth ends the video.
        // These values are exact in binary floating point, which is why the list can be compared
        // for plain equality.
        if (ads.videoPlaying()) left.push_back(ads.videoSecondsLeft());
    }
    EXPECT_EQ(left, (std::vector<float>{2, 1.5f, 1, 0.5f}));
    EXPECT_FALSE(ads.videoPlaying());
}

TEST_F(RavSDKPlugTest, SplashBannerInterstitialAndNativeAdsReportShowClickAndClose) {
    // Must be set before the start call below, since the splash is shown, and clicked, as part of
    // starting.
    RavSDKPlugDesktop::Current().settings().clickAds = true;
    plug->CallStatic("initRavSDK", true, true, true, true, true);
    plug->CallStatic("showBanner", 0);
    plug->CallStatic("showInters");
    plug->CallStatic("showNativeAd", 1);
    world.Frame(0.02);
    // The order matters: ads report in the order they were requested, and each click follows its
    // own show. The native ad goes through received, shown and visible before its click.
    EXPECT_EQ(inbox->Take(), (std::vector<std::string>{
                                 R"(onSplashShowCallback {"code":0})",
                                 R"(onSplashClickCallback {"code":0})",
                                 R"(onBannerShowCallback {"code":0})",
                                 R"(onBannerClickCallback {"code":0})",
                                 R"(onInterstitialShowCallback {"code":0})",
                                 R"(onInterstitialClickCallback {"code":0})",
                                 R"(onReceiveNativeAdSuccessCallback {"code":0})",
                                 R"(onShowNativeAdCallback {"code":0})",
                                 R"(onNativeAdVisibleCallback {"code":0})",
                                 R"(onClickNativeAdCallback {"code":0})",
                             }));
    // Long enough for the splash and the interstitial to close by themselves. The banner and the
    // native ad stay up until the two calls below take them away, so their close reports come
    // last.
    Seconds(3);
    world.Frame(0.02);
    plug->CallStatic("hideBanner");
    plug->CallStatic("removeNativeAd");
    world.Frame(0.02);
    EXPECT_EQ(inbox->Take(), (std::vector<std::string>{
                                 R"(onSplashCloseCallback {"code":0})",
                                 R"(onInterstitialCloseCallback {"code":0})",
                                 R"(onBannerCloseCallback {"code":0})",
                                 R"(onNativeAdCloseCallback {"code":0})",
                             }));
}

TEST_F(RavSDKPlugTest, InterstitialsKeepTheirIntervalAndNothingShowsBeforeStart) {
    // Before the start, the interstitial and banner requests are dropped without a report. Only
    // the native ad request answers, with a failure.
    plug->CallStatic("showInters");
    plug->CallStatic("showBanner", 0);
    plug->CallStatic("showNativeAd");
    world.Frame(0.02);
    EXPECT_EQ(inbox->Take(), std::vector<std::string>{R"(onReceiveNativeAdFailedCallback {"code":1})"});
    InitAll();
    // The first interstitial shows at once and has closed by 4 s. The request at 4 s falls inside
    // the interval of 10 and is dropped silently; the one at 14 s is past it and shows.
    plug->CallStatic("setTimeInterval", 10);
    plug->CallStatic("showInters", std::string("slot-1"));
    Seconds(4);
    plug->CallStatic("showInters");
    Seconds(10);
    plug->CallStatic("showInters");
    // Only one short frame follows the last request, so its show report arrives but its close does
    // not. That is why the expected list ends with a show.
    world.Frame(0.02);
    EXPECT_EQ(inbox->Take(), (std::vector<std::string>{R"(onInterstitialShowCallback {"code":0})",
                                                       R"(onInterstitialCloseCallback {"code":0})",
                                                       R"(onInterstitialShowCallback {"code":0})"}));
}

// Returns the whole file as text. A file that cannot be opened gives an empty string, which then
// fails the comparison instead of throwing.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(RavSDKPlugTest, EventCallsAreAppendedAsJsonLinesAndKeptInMemory) {
    plug->CallStatic("onEvent", std::string("playpeople"), std::string("TestGame"), 1);
    plug->CallStatic("onEventOnlyOnce", std::string("first"), std::string(""), 2);
    plug->CallStatic("onDuration", std::string("playtime"), std::string("TestGame"), 30000);
    // Properties that parse as JSON are embedded as an object, while text that does not parse, as
    // in the next call, is kept as a quoted string. Either way the journal line remains valid
    // JSON.
    plug->CallStatic("onNewEvent", std::string("level_start"),
                     std::string(R"({"game_name":"TestGame","lv":3})"));
    plug->CallStatic("onNewEventOnlyOnce", std::string("odd"), std::string("not json"));
    const std::vector<std::string> expected = {
        R"({"method":"onEvent","event_id":"playpeople","label":"TestGame","count":1})",
        R"({"method":"onEventOnlyOnce","event_id":"first","label":"","count":2})",
        R"({"method":"onDuration","event_id":"playtime","label":"TestGame","time":30000})",
        R"({"method":"onNewEvent","eventId":"level_start","properties":{"game_name":"TestGame","lv":3}})",
        R"({"method":"onNewEventOnlyOnce","eventId":"odd","properties":"not json"})",
    };
    const auto& journal = RavSDKPlugDesktop::Current().events();
    EXPECT_EQ(journal.lines(), expected);
    std::string file;
    for (auto& l : expected) file += l + "\n";
    EXPECT_EQ(journal.file(), world.dataDir() / RavSDKPlugDesktop::kEventsFile);
    // The journal is still open at this point, so the comparison holds only if each line reaches
    // the file as it is appended, not when the journal is closed.
    EXPECT_EQ(ReadFile(journal.file()), file);
}

TEST_F(RavSDKPlugTest, UserServicesAnswerFromTheSettingsAndLoginReportsBack) {
    auto& s = RavSDKPlugDesktop::Current().settings();
    s.appChannel = "oppo";
    s.underAgeLimitLevel = 2;
    s.onlineParams["ab"] = "b";
    EXPECT_EQ(plug->CallStatic<std::string>("getAppChannel"), "oppo");
    EXPECT_EQ(plug->CallStatic<int32_t>("getUnderAgeLimitLevelStatic"), 2);
    EXPECT_EQ(plug->CallStatic<std::string>("getOnlineParamByKey", std::string("ab")), "b");
    // An unknown key gives an empty string, not an error.
    EXPECT_EQ(plug->CallStatic<std::string>("getOnlineParamByKey", std::string("none")), "");
    EXPECT_EQ(plug->CallStatic<std::string>("checkSensitiveWord", std::string("hello")), "hello");
    EXPECT_FALSE(plug->CallStatic<bool>("isLocationInEea"));
    Engine::LogCapture log;
    plug->CallStatic("jumpToPrivacyPolicyView");
    plug->CallStatic("showEligibleAgeAlertStatic");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "RavSDKPlug: jumpToPrivacyPolicyView"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "RavSDKPlug: showEligibleAgeAlertStatic"));
    plug->CallStatic("login");
    // Flipped before any frame has run, yet the earlier login still reports success. The outcome
    // is therefore settled when the call is made, and only the delivery waits for the frame.
    s.loginSucceeds = false;
    plug->CallStatic("switchLogin");
    world.Frame(0.02);
    EXPECT_EQ(inbox->Take(),
              (std::vector<std::string>{R"(onLoginSuccessCallback {"code":0,"userId":"desktop"})",
                                        R"(onSwitchLoginFaildCallback {"code":1})"}));
}

// Uses its own world instead of the fixture, which would create the plug-in before the test body
// could write the settings file.
TEST(RavSDKPlugSettingsTest, ReadFromTheDataFolderWithBadMembersLogged) {
    Engine::World world;
    {
        // The surrounding block closes the stream, so the text is on disk before the settings are
        // read.
        std::ofstream out(world.dataDir() / RavSDKPlugSettings::kFileName);
        out << R"({"videoReady": false, "videoSeconds": 4.5, "appChannel": "oppo", "underAgeLimitLevel": "x",
                   "onlineParams": {"k": "v", "n": 3}})";
    }
    Engine::LogCapture log;
    // The log capture has to be in place before this call, because the complaint about the bad
    // member is logged while the file is read.
    const auto& s = RavSDKPlugDesktop::Current().settings();
    EXPECT_FALSE(s.videoReady);
    EXPECT_FLOAT_EQ(s.videoSeconds, 4.5f);
    EXPECT_EQ(s.appChannel, "oppo");
    // A member of the wrong type keeps its default and does not spoil the others. Online
    // parameters are more lenient: the number 3 is turned into the text "3".
    EXPECT_EQ(s.underAgeLimitLevel, 0);
    EXPECT_EQ(s.onlineParams.at("k"), "v");
    EXPECT_EQ(s.onlineParams.at("n"), "3");
    EXPECT_TRUE(log.Contains("member \"underAgeLimitLevel\" has the wrong type"));

    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // Load opens it.
    std::ofstream(world.dataDir() / "broken.json") << "[1,2";
    Engine::LogCapture log2;
    EXPECT_TRUE(RavSDKPlugSettings::Load(world.dataDir() / "broken.json").videoReady);
    EXPECT_TRUE(log2.Contains("broken.json: not valid JSON (line 1, column"));

    // A value nested past any setting: turning it into a text recursed once per level.
    std::ofstream(world.dataDir() / "deep.json")
        << R"({"videoReady":false,"onlineParams":{"k":)" << std::string(100000, '[')
        << std::string(100000, ']') << "}}";
    Engine::LogCapture log3;
    const auto deep = RavSDKPlugSettings::Load(world.dataDir() / "deep.json");
    // The text says false, so true here shows that the whole file was refused and not just the
    // nested member.
    EXPECT_TRUE(deep.videoReady) << "the defaults";
    EXPECT_TRUE(deep.onlineParams.empty());
    EXPECT_TRUE(log3.Contains("deep.json: not valid JSON (nested deeper than 16 levels)"));
}

}  // namespace
