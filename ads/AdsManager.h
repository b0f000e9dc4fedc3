#pragma once
// The SDK ad bridge: the component on the SDK scene object through which the game uses the publisher
// SDK's ad functions, and the receiver of the plug-in's ad reports. A report is a JSON object text whose
// "code" member, as text, is its result ("0" success, anything else a failure code); it comes out as one
// of three notifications: video over, ad callback (with its kind) and back pressed. A report without a
// usable code ("callback data invalid") notifies no one.
#include <optional>
#include <string>

#include "ads/EAdsCallBack.h"
#include "base/SceneSingleton.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Delegate.h"
#include "sdk/Util.h"

namespace RavSDK {

// Created by its owner (the SDK object); TryInstance() is the one created last, or null.
class AdsManager : public KivGF::SceneSingleton<AdsManager, KivGF::SingletonCreation::ByOwner> {
public:
    using CodeHandler = Engine::MulticastDelegate<const std::string&>;
    using AdsCallBackHandler = Engine::MulticastDelegate<const std::string&, EAdsCallBack>;

    static constexpr const char* VideoCallBackCode = "code";

    CodeHandler& VideoPlayOver() { return m_VideoPlayOver; }
    AdsCallBackHandler& AdsCallBack() { return adsCallBack; }
    CodeHandler& BackPressed() { return onBackPressed; }

    // --- calls into the plug-in ---
    void InitAdsSdk(bool splash, bool banner, bool interstitial, bool video, bool nativeAd);
    void OnBackPressed();
    std::string GetAppChannel();
    std::string GetGameBanhao();
    void JumpToPrivacyPolicyView();
    void JumpToUserAgreementView();
    void ShowBanner(int pos);
    void HideBanner();
    void ShowInters();
    void ShowInters(const std::string& slotId);
    void SetTimeInterval(int time);
    // Sets the timer service's video flag before asking for the video; the video's report clears it.
    void ShowVideoAds();
    bool IsVideoReady();
    bool IsInterstitialReady();
    void ShowNativeAd();
    void ShowNativeAd(int adsPos);
    void RemoveNativeAd();

    // --- reports from the plug-in, by message name ---
    void onVideoRewardedCallback(const std::string& data);
    void onVideoRewardedCallbackIOS(const std::string& data);  // leaves the video flag alone
    // The fifteen "on...Callback" messages named like the EAdsCallBack kinds.
    void OnAdsCallBack(EAdsCallBack kind, const std::string& data);
    void onBackPressedCallback(const std::string& data);
    void onBackPressedCallbackIOS(const std::string& data) { onBackPressedCallback(data); }

    // The text of the map's "code" member ("0" for both 0 and "0"), "" when there is none.
    static std::string CodeText(const std::optional<DataMap>& map);

    void Awake() override;

private:
    void VideoOver(const std::string& data);

    CodeHandler m_VideoPlayOver;
    AdsCallBackHandler adsCallBack;
    CodeHandler onBackPressed;
};

}  // namespace RavSDK
