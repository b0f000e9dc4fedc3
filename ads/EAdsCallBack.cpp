/*
 * Maps a report kind to the message name under which AdsManager registers its handler.
 */
#include "ads/EAdsCallBack.h"

namespace RavSDK {

const char* EAdsCallBackName(EAdsCallBack kind) {
    // Indexed by the enum value, so the order must match the enum. A new kind needs its name here
    // and a higher count; a forgotten name would be a null pointer that passes the range check.
    static constexpr const char* names[kEAdsCallBackCount] = {
        "onSplashShowCallback",
        "onSplashCloseCallback",
        "onSplashClickCallback",
        "onBannerShowCallback",
        "onBannerCloseCallback",
        "onBannerClickCallback",
        "onInterstitialShowCallback",
        "onInterstitialCloseCallback",
        "onInterstitialClickCallback",
        "onReceiveNativeAdSuccessCallback",
        "onReceiveNativeAdFailedCallback",
        "onShowNativeAdCallback",
        "onClickNativeAdCallback",
        "onNativeAdCloseCallback",
        "onNativeAdVisibleCallback",
    };
    const int i = static_cast<int>(kind);
    return i >= 0 && i < kEAdsCallBackCount ? names[i] : "";
}

}  // namespace RavSDK
