/*
 * Sends each operation through one helper that fetches the shared plug-in handle and makes a
 * static call by method name. The handle is created lazily, while InitAdsSdk creates a fresh one
 * and is the only place that starts the SDK. The method names are plain strings, so a mismatch
 * with the plug-in does not show up when compiling.
 */
#include "ads/AdsAndroid.h"

#include "platform/bridge/NativeObject.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/ProcessWide.h"
#include "sdk/SdkDefine.h"

namespace RavSDK {

namespace {

Engine::ProcessWide<std::shared_ptr<Bridge::NativeObject>> javaClass;

template <class R = void, class... A>
R Call(const char* method, const A&... args) {
    // The local shared pointer keeps the handle alive for the whole call, even if InitAdsSdk
    // replaces the stored one meanwhile. Without a handle the result is R(): false for bool, ""
    // for a string, nothing for void.
    auto plug = AdsAndroid::JavaClass();
    if (!plug) return R();
    return plug->CallStatic<R>(method, args...);
}

}  // namespace

std::shared_ptr<Bridge::NativeObject> AdsAndroid::JavaClass() {
    // A failed creation leaves the stored handle null, so the next call tries again.
    if (!*javaClass) javaClass = Bridge::NativeObject::Create(SdkDefine::AdsClassName);
    return *javaClass;
}

void AdsAndroid::InitAdsSdk(bool splash, bool banner, bool interstitial, bool video, bool nativeAd) {
    javaClass = Bridge::NativeObject::Create(SdkDefine::AdsClassName);
    // Returning here leaves the SDK uninitialised. Later calls may still obtain a handle through
    // JavaClass, but they do not repeat initRavSDK.
    if (!*javaClass) {
        Engine::Log::Error("初始化安卓对象[{0}]失败", SdkDefine::AdsClassName);
        return;
    }
    (*javaClass)->CallStatic("initRavSDK", splash, banner, interstitial, video, nativeAd);
}

void AdsAndroid::OnBackPressed() {
    Engine::Log::Info("安卓——OnBackPressed");
    Call("onBackPressed");
}
std::string AdsAndroid::GetAppChannel() {
    return Call<std::string>("getAppChannel");
}
std::string AdsAndroid::GetGameBanhao() {
    return Call<std::string>("getGameBanhao");
}
void AdsAndroid::JumpToPrivacyPolicyView() {
    Call("jumpToPrivacyPolicyView");
}
void AdsAndroid::JumpToUserAgreementView() {
    Call("jumpToUserAgreementView");
}
void AdsAndroid::ShowBanner(int pos) {
    Call("showBanner", pos);
}
void AdsAndroid::HideBanner() {
    Call("hideBanner");
}
void AdsAndroid::ShowInters() {
    Call("showInters");
}
// Shares its plug-in method name with the version without arguments; the argument passed is what
// tells the two apart.
void AdsAndroid::ShowInters(const std::string& slotId) {
    Call("showInters", slotId);
}
void AdsAndroid::SetTimeInterval(int time) {
    Call("setTimeInterval", time);
}
void AdsAndroid::ShowVideoAds() {
    Call("playVideoAds");
}
bool AdsAndroid::IsVideoReady() {
    return Call<bool>("isVideoReady");
}
bool AdsAndroid::IsInterstitialReady() {
    return Call<bool>("isInterstitialReady");
}
void AdsAndroid::ShowNativeAd() {
    Call("showNativeAd");
}
void AdsAndroid::ShowNativeAd(int adsPos) {
    Call("showNativeAd", adsPos);
}
void AdsAndroid::RemoveNativeAd() {
    Call("removeNativeAd");
}

}  // namespace RavSDK
