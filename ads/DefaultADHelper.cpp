/*
 * Records each request in protected fields that derived providers can read, and calls none of the
 * stored callbacks itself. Rewarded videos and interstitials also keep their scene tag.
 */
#include "ads/DefaultADHelper.h"

namespace KivGF {

void DefaultADHelper::ShowSplash(const OptionalCallbacks& aDResultCallbacks, const std::string& /*tag*/) {
    _splashCallbacks = aDResultCallbacks;
}

bool DefaultADHelper::ShowVideo(const OptionalCallbacks& aDResultCallbacks, const std::string& tag) {
    // The serial number advances with each request, before the new callbacks replace the previous
    // ones. The false result does not mean that the request was refused.
    GetVideoSeralId();
    _videoCallbacks = aDResultCallbacks;
    _currentRewardVideoTag = tag;
    return false;
}

void DefaultADHelper::ShowBanner(ADPlace /*aDBannerPlace*/, const OptionalCallbacks& aDResultCallbacks,
                                 const std::string& /*tag*/) {
    _bannerCallbacks = aDResultCallbacks;
}

void DefaultADHelper::ShowInterstitial(const OptionalCallbacks& aDResultCallbacks, const std::string& tag) {
    _interstitialCallbacks = aDResultCallbacks;
    _currentInterstitialTag = tag;
}

void DefaultADHelper::ShowNativeAd(const OptionalCallbacks& aDResultCallbacks, ADPlace /*aDPlace*/) {
    _nativeCallbacks = aDResultCallbacks;
}

}  // namespace KivGF
