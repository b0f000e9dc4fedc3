#pragma once
// The ad functions of the publisher SDK plug-in as static calls of its class, one plug-in method per
// operation. Calls report no errors to their callers: when the plug-in cannot be reached a result is its
// type's default.
#include <memory>
#include <string>

namespace Bridge {
class NativeObject;
}

namespace RavSDK {

class AdsAndroid {
public:
    // The handle on the plug-in class: made on first use, made anew by InitAdsSdk.
    static std::shared_ptr<Bridge::NativeObject> JavaClass();

    static void InitAdsSdk(bool splash, bool banner, bool interstitial, bool video, bool nativeAd);
    static void OnBackPressed();
    static std::string GetAppChannel();
    static std::string GetGameBanhao();
    static void JumpToPrivacyPolicyView();
    static void JumpToUserAgreementView();
    static void ShowBanner(int pos);  // an ADPlace value
    static void HideBanner();
    static void ShowInters();
    static void ShowInters(const std::string& slotId);
    static void SetTimeInterval(int time);  // seconds
    static void ShowVideoAds();
    static bool IsVideoReady();
    static bool IsInterstitialReady();
    static void ShowNativeAd();
    static void ShowNativeAd(int adsPos);
    static void RemoveNativeAd();
};

}  // namespace RavSDK
