#pragma once
// The game's one entry point for advertising. Game code asks it for rewarded videos, interstitials,
// banners, splash and native ads; it forwards each request to its provider, mutes the game's sound for
// the time of a rewarded video and gives the player's own sound settings back afterwards, and announces
// what happened as KivADEvents. Init must run before the first request, so the provider listens to the
// SDK bridge.
#include <memory>
#include <string>

#include "ads/ADHelperBase.h"
#include "ads/KivADAction.h"
#include "ads/KivADType.h"
#include "base/SceneSingleton.h"

namespace KivGF {

class AdComponent : public SceneSingleton<AdComponent> {
public:
    ~AdComponent() override;

    // Registers the singleton and creates the publisher SDK provider.
    void Awake() override;
    ADHelperBase* Helper() const { return _helper.get(); }
    // Puts another provider in place of the SDK's, for running without the SDK (tools, tests).
    void UseHelper(std::unique_ptr<ADHelperBase> helper) { _helper = std::move(helper); }

    void Init();
    bool IsVideoReady();
    void SetIntervalOfInterstitial(int second);
    // True when a video was requested. With no video ready: false, a ShowFailed event with code -1, and
    // none of the callbacks runs. The caller's close callback gets the result and decides the reward
    // (code 0).
    bool PlayVideo(const OptionalCallbacks& aDResultCallbacks, const std::string& scene);
    void ShowBanner(ADPlace aDBannerPlace, const OptionalCallbacks& aDResultCallbacks,
                    const std::string& scene);
    void HideBanner();
    void ShowInterstitial(const OptionalCallbacks& aDResultCallbacks, const std::string& scene);
    void ShowSplash(const OptionalCallbacks& aDResultCallbacks, const std::string& scene);
    void ShowNativeAd(const OptionalCallbacks& aDResultCallbacks, ADPlace aDPlace);
    // True mutes the groups "Music", "Sound" and "UISound"; false sets each back to the player's stored
    // switch ("Setting.MusicMuted", "Setting.SoundMuted", "Setting.UISoundMuted", false when unset).
    void MuteSound(bool mute);

private:
    void Fire(KivADType type, KivADAction action, const ADResult& result, const std::string& scene);
    // Show, close and click wrappers that log, pass the result on and fire `type` events.
    ADResultCallbacks Wrapped(const OptionalCallbacks& caller, KivADType type, const std::string& scene,
                              const char* logPrefix);

    std::unique_ptr<ADHelperBase> _helper;
};

}  // namespace KivGF
