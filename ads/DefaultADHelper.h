#pragma once
// The provider without a back end: it accepts every request, remembers the callbacks of the latest
// request of each kind and never reports. A rewarded video through it never closes.
#include "ads/ADHelperBase.h"

namespace KivGF {

class DefaultADHelper : public ADHelperBase {
public:
    std::string Alias() const override { return "Default"; }
    void Init() override {}
    bool IsVideoReady() override { return true; }
    void ShowSplash(const OptionalCallbacks& aDResultCallbacks, const std::string& tag) override;
    bool ShowVideo(const OptionalCallbacks& aDResultCallbacks, const std::string& tag) override;
    void ShowBanner(ADPlace aDBannerPlace, const OptionalCallbacks& aDResultCallbacks,
                    const std::string& tag) override;
    void HideBanner() override {}
    bool IsInterstitialReady() override { return true; }
    void ShowInterstitial(const OptionalCallbacks& aDResultCallbacks, const std::string& tag) override;
    void SetIntervalOfInterstitial(int /*second*/) override {}
    void ShowNativeAd(const OptionalCallbacks& aDResultCallbacks, ADPlace aDPlace) override;
    void RemoveNativeAd() override {}

protected:
    // The latest request of each kind; a second request replaces the first's callbacks.
    OptionalCallbacks _videoCallbacks;
    OptionalCallbacks _bannerCallbacks;
    OptionalCallbacks _interstitialCallbacks;
    OptionalCallbacks _splashCallbacks;
    OptionalCallbacks _nativeCallbacks;
    std::string _currentRewardVideoTag;
    std::string _currentInterstitialTag;
};

}  // namespace KivGF
