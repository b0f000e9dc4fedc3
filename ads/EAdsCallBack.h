#pragma once
// The kind of an ad report from the publisher SDK plug-in; the plug-in names the receiver method after it.
#include <cstdint>

namespace RavSDK {

enum class EAdsCallBack : int32_t {
    onSplashShowCallback = 0,
    onSplashCloseCallback = 1,
    onSplashClickCallback = 2,
    onBannerShowCallback = 3,
    onBannerCloseCallback = 4,
    onBannerClickCallback = 5,
    onInterstitialShowCallback = 6,
    onInterstitialCloseCallback = 7,
    onInterstitialClickCallback = 8,
    onReceiveNativeAdSuccessCallback = 9,
    onReceiveNativeAdFailedCallback = 10,
    onShowNativeAdCallback = 11,
    onClickNativeAdCallback = 12,
    onNativeAdCloseCallback = 13,
    onNativeAdVisibleCallback = 14,
};

constexpr int kEAdsCallBackCount = 15;

// "onSplashShowCallback" for EAdsCallBack::onSplashShowCallback; "" for a value outside the list.
const char* EAdsCallBackName(EAdsCallBack kind);

}  // namespace RavSDK
