#pragma once
// The ad network behind the desktop publisher-SDK plug-in. It answers readiness from its settings, plays
// ads for their length in real time and reports each step as the phone SDK does: a method name of the
// game's SDK receiver and a JSON object text with "code" (0 for success). A rewarded video ends with
// "onVideoRewardedCallback" {"code":0} when watched to its end and {"code":1} when closed early. A window
// draws the ads from the state below (AdPlaceholders); headless they are only timers.
#include <functional>
#include <string>

#include "platform/bridge/RavSDKPlugSettings.h"

namespace Bridge {

class AdNetworkSimulator {
public:
    using Report = std::function<void(const std::string& method, const std::string& json)>;

    // `settings` is read at every step, so changes apply to the next ad.
    AdNetworkSimulator(const RavSDKPlugSettings& settings, Report report);

    // Starts the ad functions; the splash shows at once when enabled. A second call starts them anew.
    void Init(bool splash, bool banner, bool interstitial, bool video, bool nativeAd);
    bool initialised() const { return _initialised; }
    bool IsVideoReady() const;
    bool IsInterstitialReady() const;
    void PlayVideo();
    void ShowInterstitial(const std::string& slotId);
    void SetTimeInterval(int seconds);  // the least time between an interstitial's close and the next
    void ShowBanner(int position);
    void HideBanner();
    void ShowNative(int position);
    void RemoveNative();

    // --- the player's hand ---
    void CloseVideo();         // the close button: the video ends now, without reward
    void CloseInterstitial();  // the close button: the interstitial closes now
    void CloseSplash();        // the close button: the splash closes now
    void ClickSplash();
    void ClickBanner();
    void ClickInterstitial();
    void ClickNative();

    // Real time passing, seconds.
    void Advance(float seconds);

    bool videoPlaying() const { return _videoStopAt > 0; }
    float videoSecondsLeft() const {
        return static_cast<float>(_videoLength - _videoPlayed);
    }  // of the whole video
    float videoLength() const { return _videoLength; }
    bool splashShown() const { return _splashLeft > 0; }
    float splashSecondsLeft() const { return _splashLeft; }
    bool interstitialShown() const { return _interstitialLeft > 0; }
    float interstitialSecondsLeft() const { return _interstitialLeft; }
    bool bannerShown() const { return _bannerShown; }
    bool nativeShown() const { return _nativeShown; }
    int bannerPosition() const { return _bannerPosition; }

private:
    void Send(const char* method, int code) const;
    void EndVideo(bool rewarded);
    bool Enabled(bool kind, const char* what) const;
    void EndSplash();
    void EndInterstitial();

    const RavSDKPlugSettings& _settings;
    Report _report;
    bool _initialised = false;
    bool _splash = false, _banner = false, _interstitial = false, _video = false, _native = false;
    double _clock = 0;  // seconds since creation
    float _videoLength = 0;
    double _videoPlayed = 0;
    float _videoStopAt = 0;       // played seconds at which it ends (0: no video); before its length
                                  // when the player closes it early
    bool _videoRewarded = false;  // the running video is watched to its end
    float _splashLeft = 0;
    float _interstitialLeft = 0;
    double _lastInterstitialEnd = -1;  // -1: none shown yet
    int _interval = 0;
    bool _bannerShown = false;
    int _bannerPosition = 0;
    bool _nativeShown = false;
};

}  // namespace Bridge
