// The ad service: rewarded videos with the sound muted and given back, interstitial and native wrappers,
// events, and the whole way through the SDK bridge and the desktop plug-in.
#include <gtest/gtest.h>

#include "ads/AdComponent.h"
#include "ads/AdsManager.h"
#include "ads/EditorAdHelper.h"
#include "ads/RavADHelper.h"
#include "base/setting/Constant.h"
#include "base/timer/TimeModule.h"
#include "platform/bridge/RavSDKPlugDesktop.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "sdk/RavSDKManager.h"
#include "tests/ads/AdTestDoubles.h"

namespace {

using namespace KivGF;
using AdTest::FakeSound;
using AdTest::RecordingSink;
using Bridge::RavSDKPlugDesktop;

// Brings the service to the point where a video can be asked for, through the real bridge and the
// desktop plug-in; only the sound and the event receiver are doubles. Tests move time by frames
// and compare the journal as a whole, so an extra, missing or reordered entry fails them.
class AdComponentTest : public ::testing::Test {
protected:
    Engine::World world;
    // Shared by both doubles and by Close, so one list proves the order across sound, callbacks
    // and events. It stands before the doubles because members are built in declaration order and
    // both take it in their initialisers.
    std::vector<std::string> journal;
    FakeSound sound{journal};
    RecordingSink events{journal};
    AdComponent* ads = nullptr;

    void SetUp() override {
        AdPlatform::Connect(&sound, &events);
        RavSDK::RavSDKManager::InitSDK();  // as the load-time hook does
        ads = AdComponent::Instance();
        ads->Init();
        auto& plugin = RavSDKPlugDesktop::Current().settings();
        // Shorter than one 0.02 s frame, so the two frames below are enough for the splash to open
        // and close.
        plugin.splashSeconds = 0.01f;
        plugin.videoSeconds = 2;
        ads->ShowSplash(std::nullopt, "");  // starts the plug-in's ad functions
        world.Frames(2, 0.02);              // the splash shows and closes
        // Drops what the splash left behind: tests compare the complete journal and event list, so
        // both must start empty.
        journal.clear();
        events.fired.clear();
    }
    // Steps of a quarter second, which binary floating point holds exactly, so no drift builds up:
    // Seconds(2) runs 8 frames and then the short one. Adding 0.5 rounds the frame count to the
    // nearest instead of cutting it off.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 4 + 0.5); ++i) world.Frame(0.25);
        world.Frame(0.02);  // the report arrives the frame after
    }
    // Keeps `into` by reference, so the vector must outlive the last callback that can run. The
    // journal entry carries the code: for a video, 0 after a full watch and 1 after an early
    // close.
    ADResultCallback Close(std::vector<ADResult>& into) {
        return [this, &into](const ADResult& r) {
            into.push_back(r);
            journal.push_back("close " + std::to_string(r.Code));
        };
    }
};

TEST_F(AdComponentTest, RewardedVideoGivesSoundBackThenTheCallerThenTheEvents) {
    std::vector<ADResult> closed;
    EXPECT_TRUE(ads->IsVideoReady());
    EXPECT_TRUE(ads->PlayVideo(ADResultCallbacks(Close(closed)), ""));
    // True means muted. All three groups are silenced by the time PlayVideo returns, before any
    // frame has run.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"sound Music=True", "sound Sound=True", "sound UISound=True"}));
    EXPECT_TRUE(*RavSDK::TimeModule::IsLookVideo);
    journal.clear();
    Seconds(2);
    // The sound is back before the caller's callback runs, and the caller has its result before
    // listeners hear of the close. A full watch fires two events, the reward one first.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "sound Music=False", "sound Sound=False", "sound UISound=False", "close 0",
                           "event RewardedVideo CloseWithReward", "event RewardedVideo Close"}));
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0], ADResult(0, "", -1, ""));
    EXPECT_FALSE(*RavSDK::TimeModule::IsLookVideo);
    for (auto& f : events.fired) {
        EXPECT_EQ(f.sender, ads);
        EXPECT_EQ(f.e.SDKPlatform, "Rav");
        EXPECT_EQ(f.e.ADResult, closed[0]);
    }
}

// Leaving after 1 of the 2 seconds gives code 1. Sound and callback come back as after a full
// watch, but CloseWithReward is absent, so a Close event alone does not mean a reward was earned.
TEST_F(AdComponentTest, VideoClosedEarlyClosesWithoutTheRewardEvent) {
    RavSDKPlugDesktop::Current().settings().watchToEnd = false;
    RavSDKPlugDesktop::Current().settings().closeAfterSeconds = 1;
    std::vector<ADResult> closed;
    ads->PlayVideo(ADResultCallbacks(Close(closed)), "upgrade");
    journal.clear();
    Seconds(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"sound Music=False", "sound Sound=False", "sound UISound=False",
                                        "close 1", "event RewardedVideo Close"}));
    EXPECT_EQ(closed.at(0).Scene, "upgrade");
}

TEST_F(AdComponentTest, NoVideoReadyFailsWithoutCallbacksOrSound) {
    RavSDKPlugDesktop::Current().settings().videoReady = false;
    std::vector<ADResult> closed;
    EXPECT_FALSE(ads->PlayVideo(ADResultCallbacks(Close(closed)), "boost"));
    // Runs past the 2 s video length, so a late close or sound change would still show up in the
    // checks below.
    Seconds(3);
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(journal, std::vector<std::string>{"event RewardedVideo ShowFailed"});
    ASSERT_EQ(events.fired.size(), 1u);
    // The caller learns of the refusal from the false return value; listeners get code -1 with the
    // scene tag as the last member.
    EXPECT_EQ(events.fired[0].e.ADResult, ADResult(-1, "", -1, "boost"));
    EXPECT_EQ(events.fired[0].e.ADScene, "boost");
    EXPECT_FALSE(*RavSDK::TimeModule::IsLookVideo) << "no video was asked for";
}

TEST_F(AdComponentTest, PlayerSoundSettingsComeBackAfterAVideo) {
    // This is the player's stored choice, not the current mute. After the video Music must follow
    // it and stay muted, while the two groups with nothing stored are unmuted.
    sound.stored[Constant::Setting::MusicMuted] = true;
    ads->PlayVideo(std::nullopt, "");
    EXPECT_TRUE(sound.muted["Music"] && sound.muted["Sound"] && sound.muted["UISound"]);
    Seconds(2);
    EXPECT_TRUE(sound.muted["Music"]) << "the player had muted music";
    EXPECT_FALSE(sound.muted["Sound"]);
    EXPECT_FALSE(sound.muted["UISound"]);
}

// This provider answers inside the call, without a frame being run, so `returned` is still false
// in the callback. A caller must therefore have its state ready before PlayVideo, not after it.
TEST_F(AdComponentTest, EditorProviderClosesDuringThePlayVideoCall) {
    ads->UseHelper(std::make_unique<EditorAdHelper>());
    std::vector<ADResult> closed;
    bool returned = false;
    const bool requested = ads->PlayVideo(ADResultCallbacks([&](const ADResult& r) {
                                              EXPECT_FALSE(returned) << "before PlayVideo returns";
                                              closed.push_back(r);
                                          }),
                                          "settings");
    returned = true;
    EXPECT_TRUE(requested);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0], ADResult(0, "", -1, "settings"));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"sound Music=True", "sound Sound=True", "sound UISound=True",
                                        "sound Music=False", "sound Sound=False", "sound UISound=False",
                                        "event RewardedVideo CloseWithReward", "event RewardedVideo Close"}));
    EXPECT_EQ(events.fired.back().e.SDKPlatform, "Editor");
}

// Callbacks are optional: with none passed, the log lines and the events must still come, once
// each. The clickAds setting puts a click between show and close.
TEST_F(AdComponentTest, InterstitialWithoutCallbacksStillLogsAndFiresItsEvents) {
    RavSDKPlugDesktop::Current().settings().clickAds = true;
    RavSDKPlugDesktop::Current().settings().interstitialSeconds = 1;
    Engine::LogCapture log;
    ads->ShowInterstitial(std::nullopt, "sell");
    Seconds(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"event Interstitial Show", "event Interstitial Clicked",
                                                 "event Interstitial Close"}));
    EXPECT_EQ(log.Count("ShowInterstitial=====show"), 1);
    EXPECT_EQ(log.Count("ShowInterstitial=====click"), 1);
    EXPECT_EQ(log.Count("ShowInterstitial=====close"), 1);
    for (auto& f : events.fired) {
        EXPECT_EQ(f.e.ADScene, "sell");
        EXPECT_EQ(f.e.ADResult->Scene, "sell") << "the provider gives the last interstitial's tag";
    }
}

TEST_F(AdComponentTest, InterstitialCallbacksRunBeforeTheirEvents) {
    RavSDKPlugDesktop::Current().settings().interstitialSeconds = 1;
    std::vector<ADResult> closed;
    // The slots are show, then close, and a last one left empty here. Each callback must be
    // journaled ahead of its own event.
    ads->ShowInterstitial(ADResultCallbacks([this](const ADResult&) { journal.push_back("show"); },
                                            Close(closed), ADResultCallback{}),
                          "zone");
    Seconds(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"show", "event Interstitial Show", "close 0",
                                                 "event Interstitial Close"}));
}

TEST_F(AdComponentTest, NativeAdWrappersPassOnAndFireAlongsideTheProvider) {
    std::vector<std::string> shown;
    ads->ShowNativeAd(ADResultCallbacks([&](const ADResult& r) { shown.push_back(std::to_string(r.Code)); },
                                        ADResultCallback{}, ADResultCallback{}),
                      ADPlace::Top);
    world.Frame(0.02);
    EXPECT_EQ(shown, std::vector<std::string>{"0"});
    // Show is expected twice although the callback ran once: this is the wrapper firing alongside
    // the provider, as the test name says, so listeners must not count Show events as ads.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"event Native Loaded", "event Native Show", "event Native Show"}));
    EXPECT_EQ(RavSDKPlugDesktop::Current().ads().nativeShown(), true);
}

TEST_F(AdComponentTest, BannerAndSplashGoThroughWithTheirEvents) {
    std::vector<std::string> seen;
    ads->ShowBanner(ADPlace::Bottom,
                    ADResultCallbacks([&](const ADResult&) { seen.push_back("banner"); }, ADResultCallback{},
                                      ADResultCallback{}),
                    "");
    world.Frame(0.02);
    EXPECT_EQ(RavSDKPlugDesktop::Current().ads().bannerPosition(), 0);
    EXPECT_EQ(seen, std::vector<std::string>{"banner"});
    EXPECT_EQ(journal, std::vector<std::string>{"event Banner Show"});
    // The frame gives the hide request time to arrive, yet the plug-in must still report the
    // banner as shown.
    ads->HideBanner();
    world.Frame(0.02);
    EXPECT_TRUE(RavSDKPlugDesktop::Current().ads().bannerShown()) << "the banner, once shown, stays";
}

// Works without the fixture because it needs the state before the splash, when no video is ready
// yet. Readiness changes within the ShowSplash call, with no frame in between.
TEST(AdComponentStartTest, ServiceCreatesTheSdkProviderAndSplashStartsTheAds) {
    Engine::World world;
    std::vector<std::string> journal;
    RecordingSink events{journal};
    AdPlatform::Connect(nullptr, &events);
    RavSDK::RavSDKManager::InitSDK();
    AdComponent* ads = AdComponent::Instance();
    EXPECT_EQ(ads->Helper()->Alias(), "Rav");
    EXPECT_EQ(ads->gameObject().name(), "AdComponent");
    ads->Init();
    ads->Init();  // a second Init must not deliver every report twice
    EXPECT_FALSE(ads->IsVideoReady());
    ads->ShowSplash(std::nullopt, "");
    EXPECT_TRUE(ads->IsVideoReady());
    world.Frame(0.02);
    // A doubled subscription from the second Init would put this entry in the journal twice.
    EXPECT_EQ(journal, std::vector<std::string>{"event Splash Show"});
    // Made just before the call, so the message found must come from PlayVideo, which has no sound
    // service to mute here.
    Engine::LogCapture log;
    ads->PlayVideo(std::nullopt, "");
    EXPECT_TRUE(log.Contains("no sound service connected"));
}

// Guards the lifetime of the provider's subscription: Init adds one handler to the ads manager,
// and destroying the service's object must take it away again by the next frame. The manager
// itself lives on.
TEST(AdComponentStartTest, ProviderGoneWithItsServiceIsNotCalledBack) {
    Engine::World world;
    RavSDK::RavSDKManager::InitSDK();
    AdComponent* ads = AdComponent::Instance();
    ads->Init();
    EXPECT_EQ(RavSDK::AdsManager::TryInstance()->VideoPlayOver().Count(), 1u);
    Engine::Object::Destroy(&ads->gameObject());
    world.Frame(0.02);
    EXPECT_EQ(RavSDK::AdsManager::TryInstance()->VideoPlayOver().Count(), 0u);
    // Sends a rewarded report after the provider is gone. Nothing is checked afterwards; the test
    // passes if delivering it does not reach the destroyed provider and crash.
    world.SendMessage("RavSDKManager", "onVideoRewardedCallback", R"({"code":0})");
    world.Frame(0.02);
}

}  // namespace
