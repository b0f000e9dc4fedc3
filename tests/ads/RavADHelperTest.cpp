// The ad providers: the publisher SDK provider's parsing and routing of reports, the default and the
// editor providers.
#include <gtest/gtest.h>

#include "ads/AdComponent.h"
#include "ads/AdsManager.h"
#include "ads/DefaultADHelper.h"
#include "ads/EditorAdHelper.h"
#include "ads/RavADHelper.h"
#include "platform/bridge/RavSDKPlugDesktop.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "sdk/RavSDKManager.h"
#include "tests/ads/AdTestDoubles.h"

namespace {

using namespace KivGF;
using AdTest::RecordingSink;
using RavSDK::EAdsCallBack;

TEST(ParseDataTest, OnlyADecimalZeroIsASuccess) {
    struct Case {
        const char* text;
        int code;
    };
    // The whole text must be digits with at most one sign in front, so "00" gives 0 and "+7" gives
    // 7, while a leading space, a fraction or a hex prefix is refused. Refused text becomes code
    // 1, not 0, so that garbage can't pass as a success. "99999999999" is all digits but too large
    // for a 32-bit int and also ends as 1.
    const Case cases[] = {{"0", 0},  {"", 1},    {"1", 1},   {"-1", -1},  {"00", 0},
                          {"+7", 7}, {"abc", 1}, {"0.0", 1}, {"0x0", 1},  {" 0", 1},
                          {"+", 1},  {"-", 1},   {"+-3", 1}, {"True", 1}, {"99999999999", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RavADHelper::ParseData(c.text, "scene"), ADResult(c.code, "", -1, "scene"));
    }
}

class RavADHelperTest : public ::testing::Test {
protected:
    Engine::World world;
    // Declared before the sink, which holds a reference to it, so it is destroyed after the sink.
    std::vector<std::string> journal;
    RecordingSink events{journal};
    RavADHelper* helper = nullptr;

    // The sink is connected before the SDK starts; the null stands for no sound service, which
    // these tests do without. The cast is unchecked and rests on InitSDK having made the publisher
    // provider the active one.
    void SetUp() override {
        AdPlatform::Connect(nullptr, &events);
        RavSDK::RavSDKManager::InitSDK();
        helper = static_cast<RavADHelper*>(AdComponent::Instance()->Helper());
        helper->Init();
    }
    // Writes lines such as "close 0 [boost]": label, code, scene. The label is kept as a bare
    // pointer, so pass string literals.
    ADResultCallback Note(const char* what) {
        return [this, what](const ADResult& r) {
            journal.push_back(std::string(what) + " " + std::to_string(r.Code) + " [" + r.Scene + "]");
        };
    }
    // The order of the arguments decides which report reaches which label. The form with one
    // argument, used for videos, sets the callback that runs when the video is over.
    ADResultCallbacks All() {
        return ADResultCallbacks(Note("show"), Note("fail"), Note("close"), Note("click"), Note("load"));
    }
    // Calls the manager directly instead of sending a message, so the callbacks have run when this
    // returns and no frame is needed. The code is sent as a JSON string: "0" becomes {"code":"0"}.
    void Report(EAdsCallBack kind, const char* code) {
        RavSDK::AdsManager::TryInstance()->OnAdsCallBack(kind, std::string(R"({"code":")") + code + "\"}");
    }
};

TEST_F(RavADHelperTest, VideoOverClosesTheLastVideoWithItsScene) {
    // The serial is shared by all helpers and may have advanced already, so only the difference is
    // checked: two requests at two steps each make 4.
    const int before = ADHelperBase::video_SerialId();
    helper->ShowVideo(ADResultCallbacks(Note("first")), "old");
    helper->ShowVideo(ADResultCallbacks(Note("close")), "boost");
    EXPECT_EQ(ADHelperBase::video_SerialId(), before + 4) << "the serial advances twice a request";
    RavSDK::AdsManager::TryInstance()->onVideoRewardedCallback(R"({"code":0})");
    // A second report still finds the bundle, so it is not used up by the first one. "x" is not a
    // number and arrives as code 1. "first" is in neither line, because the second request
    // replaced it.
    RavSDK::AdsManager::TryInstance()->onVideoRewardedCallback(R"({"code":"x"})");
    EXPECT_EQ(journal, (std::vector<std::string>{"close 0 [boost]", "close 1 [boost]"}));
    EXPECT_TRUE(events.fired.empty()) << "the ad service fires the video events";
}

TEST_F(RavADHelperTest, EachReportKindGoesToItsBundleWithItsEvent) {
    struct Case {
        EAdsCallBack kind;
        std::vector<std::string> expected;
    };
    // Where a row has both, the event comes before the callback. Interstitial rows have no event,
    // and the visible report causes nothing at all. The kind alone picks the callback: a failed
    // native load with code 0 still goes to "fail". Just the interstitial was requested with a
    // scene, hence "zone" in its rows only.
    const Case cases[] = {
        {EAdsCallBack::onSplashShowCallback, {"event Splash Show", "show 0 []"}},
        {EAdsCallBack::onSplashCloseCallback, {"event Splash Close", "close 0 []"}},
        {EAdsCallBack::onSplashClickCallback, {"event Splash Clicked", "click 0 []"}},
        {EAdsCallBack::onBannerShowCallback, {"event Banner Show", "show 0 []"}},
        {EAdsCallBack::onBannerCloseCallback, {"event Banner Close", "close 0 []"}},
        {EAdsCallBack::onBannerClickCallback, {"event Banner Clicked", "click 0 []"}},
        {EAdsCallBack::onInterstitialShowCallback, {"show 0 [zone]"}},
        {EAdsCallBack::onInterstitialCloseCallback, {"close 0 [zone]"}},
        {EAdsCallBack::onInterstitialClickCallback, {"click 0 [zone]"}},
        {EAdsCallBack::onReceiveNativeAdSuccessCallback, {"event Native Loaded", "load 0 []"}},
        {EAdsCallBack::onReceiveNativeAdFailedCallback, {"event Native LoadFail", "fail 0 []"}},
        {EAdsCallBack::onShowNativeAdCallback, {"event Native Show", "show 0 []"}},
        {EAdsCallBack::onClickNativeAdCallback, {"event Native Clicked", "click 0 []"}},
        {EAdsCallBack::onNativeAdCloseCallback, {"event Native Close", "close 0 []"}},
        {EAdsCallBack::onNativeAdVisibleCallback, {}},
    };
    // One request per ad type serves all rows, so the bundles have to survive several reports.
    helper->ShowSplash(All(), "");
    helper->ShowBanner(ADPlace::Bottom, All(), "");
    helper->ShowInterstitial(All(), "zone");
    helper->ShowNativeAd(All(), ADPlace::Bottom);
    for (const Case& c : cases) {
        SCOPED_TRACE(RavSDK::EAdsCallBackName(c.kind));
        journal.clear();
        Report(c.kind, "0");
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(RavADHelperTest, NativeStepsLogBeforeTheirEventAndAnEmptyBundleStillGetsTheEvent) {
    helper->ShowNativeAd(std::nullopt, ADPlace::Bottom);
    // Debug lines go into the same journal as the events, which makes the order between log and
    // event visible.
    const int sink = Engine::Log::AddSink([this](Engine::LogLevel level, const std::string& m) {
        if (level == Engine::LogLevel::Debug) journal.push_back(m);
    });
    Report(EAdsCallBack::onReceiveNativeAdSuccessCallback, "0");
    Report(EAdsCallBack::onNativeAdCloseCallback, "0");
    // The sink's lambda uses this fixture, so it is removed before the fixture goes away.
    Engine::Log::RemoveSink(sink);
    EXPECT_EQ(journal, (std::vector<std::string>{"信息流加载成功1", "event Native Loaded", "信息流关闭1",
                                                 "event Native Close"}));
}

TEST_F(RavADHelperTest, RequestsReachThePlugin) {
    auto& plug = Bridge::RavSDKPlugDesktop::Current();
    // Has to come first: a splash request is what starts the plug-in's ads, and the readiness
    // checks below expect true. It is also call 0, which makes the banner call 1.
    helper->ShowSplash(std::nullopt, "");
    EXPECT_EQ(plug.calls().back().method, "initRavSDK");
    EXPECT_EQ(plug.calls().back().args, (Bridge::Args{true, true, true, true, true}));
    const std::pair<std::function<void()>, const char*> calls[] = {
        {[&] { helper->ShowBanner(ADPlace::Top, std::nullopt, ""); }, "showBanner"},
        {[&] { EXPECT_TRUE(helper->IsInterstitialReady()); }, "isInterstitialReady"},
        {[&] { helper->ShowInterstitial(std::nullopt, ""); }, "showInters"},
        {[&] { helper->SetIntervalOfInterstitial(30); }, "setTimeInterval"},
        {[&] { helper->ShowNativeAd(std::nullopt, ADPlace::Top); }, "showNativeAd"},
        {[&] { helper->RemoveNativeAd(); }, "removeNativeAd"},
        {[&] { EXPECT_TRUE(helper->IsVideoReady()); }, "isVideoReady"},
        {[&] { helper->ShowVideo(std::nullopt, ""); }, "playVideoAds"},
    };
    for (auto& [call, method] : calls) {
        // The calls run in table order, and each must leave its plug-in method as the newest
        // entry.
        call();
        EXPECT_EQ(plug.calls().back().method, method);
    }
    EXPECT_EQ(plug.calls()[1].args, Bridge::Args{1}) << "the place as its integer";
    const size_t count = plug.calls().size();
    helper->HideBanner();
    EXPECT_EQ(plug.calls().size(), count) << "banners are never hidden through the SDK";
}

TEST(DefaultADHelperTest, DefaultAcceptsEverythingAndNeverReports) {
    Engine::World world;
    DefaultADHelper helper;
    int calls = 0;
    ADResultCallbacks cb([&](const ADResult&) { ++calls; });
    EXPECT_EQ(helper.Alias(), "Default");
    EXPECT_TRUE(helper.IsVideoReady());
    EXPECT_TRUE(helper.IsInterstitialReady());
    EXPECT_FALSE(helper.ShowVideo(cb, "x"));
    helper.ShowInterstitial(cb, "y");
    helper.ShowSplash(cb, "");
    // Three seconds of frames give a delayed callback the time to show up before the count is
    // checked.
    world.Frames(3, 1.0);
    EXPECT_EQ(calls, 0);
}

TEST(DefaultADHelperTest, EditorGrantsTheVideoAtOnce) {
    Engine::World world;
    EditorAdHelper helper;
    std::vector<ADResult> closed;
    // No frame runs between request and check, so the callback must have run inside ShowVideo. The
    // return value is false even so, and can't be read as a failure.
    EXPECT_FALSE(helper.ShowVideo(ADResultCallbacks([&](const ADResult& r) { closed.push_back(r); }), "tag"));
    EXPECT_EQ(closed, std::vector<ADResult>{ADResult(0, "", -1, "tag")});
    EXPECT_FALSE(helper.ShowVideo(std::nullopt, "none")) << "no bundle, nothing to call";
    EXPECT_EQ(helper.Alias(), "Editor");
}

}  // namespace
