/*
 * Requests set timers and flags here, and a running ad runs out only when Advance is told how much
 * time has passed. Init has to come first, since the calls that show an ad check the kinds it
 * switched on. A video, splash or interstitial is up while its time value is above zero, whereas
 * the banner and the native ad are plain flags. Reports go out from inside the call that causes
 * them, so a handler runs in the middle of a request or of Advance.
 */
#include "platform/bridge/AdNetworkSimulator.h"

#include <algorithm>

#include "platform/engine/io/Log.h"
#include "platform/engine/io/Text.h"

namespace Bridge {

namespace {
constexpr int kSuccess = 0;
constexpr int kFailure = 1;
}  // namespace

// The settings are held by reference and must outlive this object.
AdNetworkSimulator::AdNetworkSimulator(const RavSDKPlugSettings& settings, Report report)
    : _settings(settings), _report(std::move(report)) {}

void AdNetworkSimulator::Send(const char* method, int code) const {
    if (_report) _report(method, "{\"code\":" + std::to_string(code) + "}");
}

// A refusal here is only logged: the game gets no report for a banner or interstitial whose kind
// is off.
bool AdNetworkSimulator::Enabled(bool kind, const char* what) const {
    if (_initialised && kind) return true;
    Engine::Log::Info("RavSDKPlug: {0} ads are not initialised.", what);
    return false;
}

// ===================================================================================================
// [SECTION] requests
// ===================================================================================================

void AdNetworkSimulator::Init(bool splash, bool banner, bool interstitial, bool video, bool nativeAd) {
    _initialised = true;
    _splash = splash;
    _banner = banner;
    _interstitial = interstitial;
    _video = video;
    _native = nativeAd;
    if (!splash) return;
    // Shown means more than zero seconds left, so the floor keeps a splash set to 0 seconds up
    // until the next Advance, which then closes it and reports that.
    _splashLeft = std::max(_settings.splashSeconds, 0.001f);
    Send("onSplashShowCallback", kSuccess);
    // The click follows the show report and checks again that the splash is up, in case the
    // handler has closed it.
    if (_settings.clickAds) ClickSplash();
}

bool AdNetworkSimulator::IsVideoReady() const {
    return _initialised && _video && _settings.videoReady && !videoPlaying();
}

// The interval between interstitials is not part of readiness, so this can be true while
// ShowInterstitial still refuses.
bool AdNetworkSimulator::IsInterstitialReady() const {
    return _initialised && _interstitial && _settings.interstitialReady && !interstitialShown();
}

void AdNetworkSimulator::PlayVideo() {
    if (videoPlaying()) {
        // No report goes out here, because the running video still owes its own.
        Engine::Log::Warning("RavSDKPlug: a video is already playing.");
        return;
    }
    if (!IsVideoReady()) {
        // The game's side waits for this report to close the video and give its sound back.
        Engine::Log::Info("RavSDKPlug: no video ready.");
        Send("onVideoRewardedCallback", kFailure);
        return;
    }
    _videoRewarded = _settings.watchToEnd;
    _videoLength = std::max(_settings.videoSeconds, 0.001f);
    _videoPlayed = 0;
    // With a 30 s video, closeAfterSeconds 5 ends it at 5 s with code 1. A value of 40 is clamped
    // to 30 and still earns no reward, as _videoRewarded alone decides that.
    _videoStopAt =
        _videoRewarded ? _videoLength : std::clamp(_settings.closeAfterSeconds, 0.001f, _videoLength);
}

void AdNetworkSimulator::ShowInterstitial(const std::string& slotId) {
    if (!Enabled(_interstitial, "interstitial")) return;
    if (!IsInterstitialReady()) {
        Engine::Log::Info("RavSDKPlug: no interstitial ready{0}.", slotId.empty() ? "" : " for " + slotId);
        return;
    }
    // Counted from the last close: with an interval of 30 and a close at 100 s, a request at 120 s
    // is refused and one at 130 s passes. A negative end time means there is nothing to wait for.
    if (_lastInterstitialEnd >= 0 && _clock - _lastInterstitialEnd < _interval) {
        Engine::Log::Info("RavSDKPlug: interstitial refused, {0} s since the last one.",
                          static_cast<float>(_clock - _lastInterstitialEnd));
        return;
    }
    _interstitialLeft = std::max(_settings.interstitialSeconds, 0.001f);
    Send("onInterstitialShowCallback", kSuccess);
    if (_settings.clickAds) ClickInterstitial();
}

void AdNetworkSimulator::SetTimeInterval(int seconds) {
    _interval = std::max(seconds, 0);
}

void AdNetworkSimulator::ShowBanner(int position) {
    if (!Enabled(_banner, "banner")) return;
    // Stored before the shown check, so a banner already up moves without a second show report.
    _bannerPosition = position;
    if (_bannerShown) return;  // one banner; a second request moves it
    _bannerShown = true;
    Send("onBannerShowCallback", kSuccess);
    if (_settings.clickAds) ClickBanner();
}

void AdNetworkSimulator::HideBanner() {
    if (!_bannerShown) return;
    _bannerShown = false;
    Send("onBannerCloseCallback", kSuccess);
}

// Unlike the banner and interstitial, a native ad that is off is answered with a failure report.
void AdNetworkSimulator::ShowNative(int position) {
    if (!_initialised || !_native) {
        Send("onReceiveNativeAdFailedCallback", kFailure);
        return;
    }
    (void)position;
    Send("onReceiveNativeAdSuccessCallback", kSuccess);
    _nativeShown = true;
    Send("onShowNativeAdCallback", kSuccess);
    Send("onNativeAdVisibleCallback", kSuccess);
    if (_settings.clickAds) ClickNative();
}

void AdNetworkSimulator::RemoveNative() {
    if (!_nativeShown) return;
    _nativeShown = false;
    Send("onNativeAdCloseCallback", kSuccess);
}

// ===================================================================================================
// [SECTION] the player and the passing of time
// ===================================================================================================

void AdNetworkSimulator::CloseVideo() {
    if (videoPlaying()) EndVideo(false);
}

void AdNetworkSimulator::CloseInterstitial() {
    if (interstitialShown()) EndInterstitial();
}

void AdNetworkSimulator::CloseSplash() {
    if (splashShown()) EndSplash();
}

void AdNetworkSimulator::ClickSplash() {
    if (splashShown()) Send("onSplashClickCallback", kSuccess);
}

void AdNetworkSimulator::ClickBanner() {
    if (_bannerShown) Send("onBannerClickCallback", kSuccess);
}

void AdNetworkSimulator::ClickInterstitial() {
    if (interstitialShown()) Send("onInterstitialClickCallback", kSuccess);
}

void AdNetworkSimulator::ClickNative() {
    if (_nativeShown) Send("onClickNativeAdCallback", kSuccess);
}

void AdNetworkSimulator::EndVideo(bool rewarded) {
    // Cleared before the report, so a handler that asks for the next video does not find this one
    // still playing.
    _videoStopAt = 0;
    Send("onVideoRewardedCallback", rewarded ? kSuccess : kFailure);
}

void AdNetworkSimulator::EndSplash() {
    _splashLeft = 0;
    Send("onSplashCloseCallback", kSuccess);
}

void AdNetworkSimulator::EndInterstitial() {
    _interstitialLeft = 0;
    // Set before the report, so an interstitial requested by the close handler is already held to
    // the interval.
    _lastInterstitialEnd = _clock;
    Send("onInterstitialCloseCallback", kSuccess);
}

void AdNetworkSimulator::Advance(float seconds) {
    if (seconds <= 0) return;
    _clock += seconds;
    if (videoPlaying()) {
        _videoPlayed += seconds;
        // The outcome was fixed in PlayVideo; CloseVideo passes false even for a video set to be
        // watched to its end.
        if (_videoPlayed >= _videoStopAt) EndVideo(_videoRewarded);
    }
    if (splashShown()) {
        _splashLeft -= seconds;
        if (_splashLeft <= 0) EndSplash();
    }
    if (interstitialShown()) {
        _interstitialLeft -= seconds;
        if (_interstitialLeft <= 0) EndInterstitial();
    }
}

}  // namespace Bridge
