// The SDK ad bridge: calls into the plug-in, and the plug-in's reports parsed into notifications.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "base/timer/TimeModule.h"
#include "platform/bridge/NativeClass.h"
#include "platform/bridge/RavSDKPlugDesktop.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "sdk/RavSDKManager.h"

namespace {

using namespace RavSDK;
using Bridge::Args;
using Bridge::RavSDKPlugDesktop;

class AdsManagerTest : public ::testing::Test {
protected:
    Engine::World world;
    AdsManager* ads = nullptr;
    std::vector<std::string> videoOver, backPressed;
    std::vector<std::pair<std::string, EAdsCallBack>> callbacks;

    // InitSDK comes before TryInstance, which the check allows to be null; the assert ends the
    // set-up before the handlers are attached through that pointer. The handlers write into this
    // fixture's vectors, so each test sees only what its own world reported.
    void SetUp() override {
        RavSDKManager::InitSDK();
        ads = AdsManager::TryInstance();
        ASSERT_NE(ads, nullptr);
        ads->VideoPlayOver() += [this](const std::string& c) { videoOver.push_back(c); };
        ads->AdsCallBack() += [this](const std::string& c, EAdsCallBack k) { callbacks.emplace_back(c, k); };
        ads->BackPressed() += [this](const std::string& c) { backPressed.push_back(c); };
    }
    // Takes the route of a real report: a message addressed by object name and method name, then
    // one short frame so that it has been handled when the test looks. The round trip test at the
    // end shows that a report can arrive a frame later than its cause.
    void Report(const std::string& method, const std::string& text) {
        world.SendMessage("RavSDKManager", method, text);
        world.Frame(0.02);
    }
    // Needs at least one recorded call. Set-up alone records none, so a test has to call into the
    // plug-in first.
    const RavSDKPlugDesktop::Call& LastCall() { return RavSDKPlugDesktop::Current().calls().back(); }
};

TEST_F(AdsManagerTest, CodeOfAReportIsItsTextWhateverTheJsonType) {
    struct Case {
        const char* text;
        const char* code;  // "" : invalid
    };
    // A code counts when the top level is an object and the value has a text that is not empty: -1
    // gives "-1" and true gives "True". A missing code, null, an empty string, an array around the
    // object and text that is not JSON all end up invalid.
    const Case cases[] = {
        {R"({"code":0})", "0"},           {R"({"code":"0"})", "0"},
        {R"({"msg":"x","code":1})", "1"}, {R"({"code":-1})", "-1"},
        {R"({"code":"abc"})", "abc"},     {R"({"code":true})", "True"},
        {R"({"msg":"no code"})", ""},     {"not json", ""},
        {R"({"code":""})", ""},           {R"({"code":null})", ""},
        {R"([{"code":0}])", ""},          {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The fixture lives through the whole table, so the codes of the previous row have to go;
        // the log capture is new in each round for the same reason.
        videoOver.clear();
        Engine::LogCapture log;
        Report("onVideoRewardedCallback", c.text);
        // Looks at the first character: an empty expected code selects the invalid branch.
        if (*c.code) {
            EXPECT_EQ(videoOver, std::vector<std::string>{c.code});
            EXPECT_FALSE(log.Contains("callback data invalid"));
        } else {
            EXPECT_TRUE(videoOver.empty());
            EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "callback data invalid"));
        }
        // Checked in both branches, because the code line is logged before or despite the
        // rejection. For {"msg":"no code"} the expected text ends right after the colon and space.
        EXPECT_TRUE(log.Has(Engine::LogLevel::Info, std::string("广告回调Code: ") + c.code));
    }
}

TEST_F(AdsManagerTest, VideoReportLogsTheTextAndTheMapThenTheCode) {
    Engine::LogCapture log;
    Report("onVideoRewardedCallback", R"({"code":0})");
    // Compares the full list of info messages, so an added, dropped or reordered info line fails
    // here. The line with the parsed map is expected twice.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Info),
              (std::vector<std::string>{R"(get callback data: {"code":0})", R"(解析的dic为:{"code":0})",
                                        R"(解析的dic为:{"code":0})", "广告回调Code: 0"}));
}

TEST_F(AdsManagerTest, EveryAdReportReachesTheCallbackWithItsKind) {
    // Relies on the kinds being numbered from 0 without gaps. The name of a kind is also the
    // method name its report is sent to, so renaming one changes the message it answers to.
    for (int i = 0; i < kEAdsCallBackCount; ++i) {
        const auto kind = static_cast<EAdsCallBack>(i);
        SCOPED_TRACE(EAdsCallBackName(kind));
        callbacks.clear();
        Engine::LogCapture log;
        Report(EAdsCallBackName(kind), R"({"code":"0"})");
        EXPECT_EQ(callbacks, (std::vector<std::pair<std::string, EAdsCallBack>>{{"0", kind}}));
        EXPECT_TRUE(log.Has(Engine::LogLevel::Info, std::string(EAdsCallBackName(kind)) + "广告回调Code: 0"));
        // The callbacks are not cleared before this second report, so the size stays at 1 only if
        // the report without a code adds nothing.
        Report(EAdsCallBackName(kind), R"({"msg":1})");
        EXPECT_EQ(callbacks.size(), 1u) << "no code, no callback";
    }
    // Ad reports and video reports have separate events; none of the kinds may leak into the video
    // one.
    EXPECT_TRUE(videoOver.empty());
}

TEST_F(AdsManagerTest, BackPressedReports) {
    Engine::LogCapture log;
    Report("onBackPressedCallback", R"({"code":0})");
    Report("onBackPressedCallbackIOS", R"({"code":2})");
    Report("onBackPressedCallback", "{}");
    // Three reports give two entries: both platform variants feed the same event, and the empty
    // object yields only the warning.
    EXPECT_EQ(backPressed, (std::vector<std::string>{"0", "2"}));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, R"(解析的PressedCallbackdic为:{"code":0})"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "PressedCallback Code: 2"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "callback data invalid"));
}

TEST_F(AdsManagerTest, AndroidVideoReportClearsTheVideoFlagEvenWhenInvalidAndTheIOSOneLeavesIt) {
    struct Case {
        const char* method;
        const char* text;
        bool flagAfter;
    };
    // The two Android rows differ in validity but not in result, which shows that the flag is
    // cleared regardless of the parsed code. The iOS row has a valid code and still keeps the
    // flag.
    for (const Case& c : {Case{"onVideoRewardedCallback", R"({"code":0})", false},
                          Case{"onVideoRewardedCallback", "garbage", false},
                          Case{"onVideoRewardedCallbackIOS", R"({"code":0})", true}}) {
        SCOPED_TRACE(std::string(c.method) + " " + c.text);
        // Set again for each row, since the Android rows clear it and the iOS row would otherwise
        // start from false.
        TimeModule::IsLookVideo = true;
        Report(c.method, c.text);
        EXPECT_EQ(*TimeModule::IsLookVideo, c.flagAfter);
    }
}

TEST_F(AdsManagerTest, CallsReachThePluginMethodsWithTheirArguments) {
    struct Case {
        std::function<void(AdsManager&)> call;
        const char* method;
        Args args;
    };
    // Overloads without an argument must pass an empty list, not a filled-in default:
    // ShowNativeAd() expects {} while ShowNativeAd(0) expects {0}. The five init flags alternate,
    // so swapping two neighbours would show.
    const Case cases[] = {
        {[](AdsManager& a) { a.OnBackPressed(); }, "onBackPressed", {}},
        {[](AdsManager& a) { a.JumpToPrivacyPolicyView(); }, "jumpToPrivacyPolicyView", {}},
        {[](AdsManager& a) { a.JumpToUserAgreementView(); }, "jumpToUserAgreementView", {}},
        {[](AdsManager& a) { a.ShowBanner(1); }, "showBanner", {1}},
        {[](AdsManager& a) { a.HideBanner(); }, "hideBanner", {}},
        {[](AdsManager& a) { a.ShowInters(); }, "showInters", {}},
        {[](AdsManager& a) { a.ShowInters("slot"); }, "showInters", {"slot"}},
        {[](AdsManager& a) { a.SetTimeInterval(120); }, "setTimeInterval", {120}},
        {[](AdsManager& a) { a.ShowNativeAd(); }, "showNativeAd", {}},
        {[](AdsManager& a) { a.ShowNativeAd(0); }, "showNativeAd", {0}},
        {[](AdsManager& a) { a.RemoveNativeAd(); }, "removeNativeAd", {}},
        {[](AdsManager& a) { a.ShowVideoAds(); }, "playVideoAds", {}},
        {[](AdsManager& a) { a.InitAdsSdk(true, false, true, false, true); },
         "initRavSDK",
         {true, false, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        c.call(*ads);
        // Reads the newest call, so the wanted plug-in method has to be the last one a wrapper
        // calls.
        EXPECT_EQ(LastCall().method, c.method);
        EXPECT_EQ(LastCall().args, c.args);
    }
    // The two getters are checked by their answers instead of by a recorded call: what is put into
    // the plug-in's settings must come back unchanged.
    auto& s = RavSDKPlugDesktop::Current().settings();
    s.appChannel = "oppo";
    s.gameBanhao = "ISBN-1";
    EXPECT_EQ(ads->GetAppChannel(), "oppo");
    EXPECT_EQ(ads->GetGameBanhao(), "ISBN-1");
}

TEST_F(AdsManagerTest, InitLogsItsFlagsAndReadinessFollowsThePlugin) {
    // Readiness is asked before and after the init call, so the later true values come from that
    // call and not from a default.
    EXPECT_FALSE(ads->IsVideoReady()) << "the plug-in's ads are not started yet";
    Engine::LogCapture log;
    ads->InitAdsSdk(true, true, true, true, true);
    EXPECT_TRUE(log.Has(
        Engine::LogLevel::Info,
        "初始化广告SDK：splash=[True] banner=[True] interstitial=[True] video=[True] nativeAd=[True]"));
    EXPECT_TRUE(ads->IsVideoReady());
    EXPECT_TRUE(ads->IsInterstitialReady());
}

TEST_F(AdsManagerTest, InitWithoutThePluginLogsAndCallsNothing) {
    Bridge::NativeClass::Unregister(RavSDKPlugDesktop::kClassName);
    Engine::LogCapture log;
    ads->InitAdsSdk(true, true, true, true, true);
    // Registered again right after the call under test, before any check, so the class is not left
    // missing for code that runs later. The factory looks up the current plug-in at each creation
    // instead of holding on to one.
    Bridge::NativeClass::Register(RavSDKPlugDesktop::kClassName,
                                  [] { return &RavSDKPlugDesktop::Current(); });
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "初始化安卓对象[com.ravsdk.plug.vanta.RavSDKPlug]失败"));
    EXPECT_TRUE(RavSDKPlugDesktop::Current().calls().empty());
}

TEST_F(AdsManagerTest, RewardedVideoRoundTripThroughThePlugin) {
    ads->InitAdsSdk(false, true, true, true, true);
    // Set before the video is started, so that the five frames of one second below add up to
    // exactly its length.
    RavSDKPlugDesktop::Current().settings().videoSeconds = 5;
    ads->ShowVideoAds();
    EXPECT_TRUE(*TimeModule::IsLookVideo);
    for (int i = 0; i < 5; ++i) world.Frame(1.0);
    EXPECT_TRUE(videoOver.empty()) << "the report arrives the frame after the video ends";
    world.Frame(0.02);
    EXPECT_EQ(videoOver, std::vector<std::string>{"0"});
    // Nothing in the test resets the flag: ShowVideoAds set it, and the arriving report cleared
    // it.
    EXPECT_FALSE(*TimeModule::IsLookVideo);
}

}  // namespace
