#pragma once
// The provider that drives the publisher SDK through its ad bridge AdsManager. Init subscribes it to the
// bridge's reports; a rewarded video reports back only through video-over, whose code "0" is the reward.
#include "ads/DefaultADHelper.h"
#include "ads/EAdsCallBack.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/object/ScopedConnection.h"

namespace RavSDK {
class AdsManager;
}

namespace KivGF {

class RavADHelper : public DefaultADHelper {
public:
    std::string Alias() const override { return "Rav"; }
    // Subscribes to the bridge's ad callbacks and video-over; a second call changes nothing.
    void Init() override;
    void ShowSplash(const OptionalCallbacks& aDResultCallbacks, const std::string& tag) override;
    bool IsVideoReady() override;
    bool IsInterstitialReady() override;
    void SetIntervalOfInterstitial(int second) override;
    void ShowBanner(ADPlace aDBannerPlace, const OptionalCallbacks& aDResultCallbacks,
                    const std::string& tag) override;
    void ShowInterstitial(const OptionalCallbacks& aDResultCallbacks, const std::string& tag) override;
    void ShowNativeAd(const OptionalCallbacks& aDResultCallbacks, ADPlace aDPlace) override;
    void RemoveNativeAd() override;
    bool ShowVideo(const OptionalCallbacks& aDResultCallbacks, const std::string& tag) override;

    // The result of a report's code text: code 1 for "", the decimal integer otherwise, and a failure
    // code (1) for a text that is not a decimal integer that fits 32 bits; empty message, tag -1.
    static ADResult ParseData(const std::string& code, const std::string& scene);

    void Instance_VideoPlayOver(const std::string& code);
    void Instance_AdsCallBack(const std::string& code, RavSDK::EAdsCallBack kind);

private:
    // The bridge, or null (with an error) when the SDK scene object carries none.
    static RavSDK::AdsManager* Bridge();
    Engine::Ref<RavSDK::AdsManager> _subscribedTo;
    // The bridge outlives a provider that goes with its ad service: these take the handlers out.
    Engine::ScopedConnection _adsCallBack, _videoPlayOver;
};

}  // namespace KivGF
