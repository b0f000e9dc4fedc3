#pragma once
// An ad provider: turns the ad service's requests into calls on one ad back end, and the back end's
// reports into results for the request's callbacks and into KivADEvents. `tag` is the caller's ad scene
// name, passed on by the ad service.
#include <optional>
#include <string>

#include "ads/ADPlace.h"
#include "ads/ADResultCallbacks.h"

namespace KivGF {

using OptionalCallbacks = std::optional<ADResultCallbacks>;

class ADHelperBase {
public:
    virtual ~ADHelperBase() = default;

    virtual std::string Alias() const = 0;
    virtual void Init() = 0;
    virtual bool IsVideoReady() = 0;
    virtual void ShowSplash(const OptionalCallbacks& aDResultCallbacks, const std::string& tag) = 0;
    virtual bool ShowVideo(const OptionalCallbacks& aDResultCallbacks, const std::string& tag) = 0;
    virtual void ShowBanner(ADPlace aDBannerPlace, const OptionalCallbacks& aDResultCallbacks,
                            const std::string& tag) = 0;
    virtual void HideBanner() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial(const OptionalCallbacks& aDResultCallbacks, const std::string& tag) = 0;
    virtual void SetIntervalOfInterstitial(int second) = 0;
    virtual void ShowNativeAd(const OptionalCallbacks& aDResultCallbacks, ADPlace aDPlace) = 0;
    virtual void RemoveNativeAd() = 0;

    // Advances the process-wide video serial number and returns the new value; it only grows.
    static int GetVideoSeralId();
    static int video_SerialId();
};

}  // namespace KivGF
