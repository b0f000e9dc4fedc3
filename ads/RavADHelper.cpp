/*
 * Turns ad requests into calls on the SDK bridge, and the bridge's reports into results, ad events
 * and callbacks. Splash, banner, interstitial and native requests store their callback bundle
 * before asking the bridge; a report is matched by ad kind alone, so the latest request of a kind
 * receives it. Reports pass through ParseData, then RouteOf picks the event and callback. Rewarded
 * videos come back through Instance_VideoPlayOver instead, which fires no event here. Without Init
 * requests still go out, but no report reaches this object.
 */
#include "ads/RavADHelper.h"

#include <charconv>

#include "ads/AdPlatform.h"
#include "ads/AdsManager.h"
#include "ads/KivADEvent.h"
#include "platform/engine/io/Log.h"

namespace KivGF {

using RavSDK::AdsManager;
using RavSDK::EAdsCallBack;

namespace {

constexpr int kFailureCode = 1;

// A decimal integer: an optional sign and digits only, within 32 bits.
bool ReadDecimal(const std::string& text, int32_t& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') {
        ++begin;  // from_chars takes a minus sign only
        // With the plus skipped, "+-5" would otherwise be read as -5.
        if (begin != end && *begin == '-') return false;
    }
    if (begin == end) return false;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // Both tests are needed: "12ab" parses as 12 without an error but stops before the end, while
    // "3000000000" is read to its end and reports out of range.
    return ec == std::errc() && ptr == end;
}

}  // namespace

ADResult RavADHelper::ParseData(const std::string& code, const std::string& scene) {
    int32_t value = kFailureCode;
    // An empty code skips the parser and keeps the failure code without a warning.
    if (!code.empty() && !ReadDecimal(code, value)) {
        // Never a success by accident: a reward only for a code that reads as 0.
        Engine::Log::Warning("ad result code [{0}] is not a decimal integer; taken as a failure", code);
        // The reset matters because a rejected text may already have written a number: "0x" leaves
        // 0 in value, which would count as a reward.
        value = kFailureCode;
    }
    return ADResult(value, "", -1, scene);
}

AdsManager* RavADHelper::Bridge() {
    AdsManager* bridge = AdsManager::TryInstance();
    if (!bridge) Engine::Log::Error("RavADHelper: no AdsManager on the SDK object; the ad call is dropped");
    return bridge;
}

void RavADHelper::Init() {
    AdsManager* bridge = Bridge();
    // The comparison is with the bridge itself, so Init can be called again after a missing bridge
    // has appeared or another one has taken its place.
    if (!bridge || _subscribedTo.Get() == bridge)
        return;  // subscribing twice would deliver every report twice
    _adsCallBack = bridge->AdsCallBack().Connect({this, &RavADHelper::Instance_AdsCallBack});
    _videoPlayOver = bridge->VideoPlayOver().Connect({this, &RavADHelper::Instance_VideoPlayOver});
    _subscribedTo = Engine::Ref<AdsManager>(bridge);
}

void RavADHelper::ShowSplash(const OptionalCallbacks& aDResultCallbacks, const std::string& /*tag*/) {
    // Starting the SDK is itself the splash request, so the bundle has to be in place before
    // InitAdsSdk. Without a bridge it stays stored and none of its callbacks runs.
    _splashCallbacks = aDResultCallbacks;
    if (AdsManager* bridge = Bridge()) bridge->InitAdsSdk(true, true, true, true, true);
}

bool RavADHelper::IsVideoReady() {
    AdsManager* bridge = Bridge();
    // A missing bridge reads as not ready, and logs an error at each poll.
    return bridge && bridge->IsVideoReady();
}

bool RavADHelper::IsInterstitialReady() {
    AdsManager* bridge = Bridge();
    return bridge && bridge->IsInterstitialReady();
}

void RavADHelper::SetIntervalOfInterstitial(int second) {
    if (AdsManager* bridge = Bridge()) bridge->SetTimeInterval(second);
}

void RavADHelper::ShowBanner(ADPlace aDBannerPlace, const OptionalCallbacks& aDResultCallbacks,
                             const std::string& /*tag*/) {
    _bannerCallbacks = aDResultCallbacks;
    if (AdsManager* bridge = Bridge()) bridge->ShowBanner(static_cast<int>(aDBannerPlace));
}

void RavADHelper::ShowInterstitial(const OptionalCallbacks& aDResultCallbacks, const std::string& tag) {
    _interstitialCallbacks = aDResultCallbacks;
    // The bridge's report carries only a code and a kind; Instance_AdsCallBack puts this tag back
    // as the result's scene.
    _currentInterstitialTag = tag;
    if (AdsManager* bridge = Bridge()) bridge->ShowInters();
}

void RavADHelper::ShowNativeAd(const OptionalCallbacks& aDResultCallbacks, ADPlace aDPlace) {
    Engine::Log::Info("调用ShowNative2");
    _nativeCallbacks = aDResultCallbacks;
    if (AdsManager* bridge = Bridge()) bridge->ShowNativeAd(static_cast<int>(aDPlace));
}

void RavADHelper::RemoveNativeAd() {
    if (AdsManager* bridge = Bridge()) bridge->RemoveNativeAd();
}

bool RavADHelper::ShowVideo(const OptionalCallbacks& aDResultCallbacks, const std::string& tag) {
    DefaultADHelper::ShowVideo(aDResultCallbacks, tag);
    GetVideoSeralId();
    if (AdsManager* bridge = Bridge()) bridge->ShowVideoAds();
    // False whether or not the bridge took the request, so callers can't read it as a refusal; the
    // outcome comes through Instance_VideoPlayOver.
    return false;
}

// ===================================================================================================
// [SECTION] reports
// ===================================================================================================

void RavADHelper::Instance_VideoPlayOver(const std::string& code) {
    // Built before the callback runs, so a next video started there can't change the scene of this
    // result.
    const ADResult result = ParseData(code, _currentRewardVideoTag);
    // A copy: the close callback may start the next video, which replaces the stored bundle.
    const OptionalCallbacks callbacks = _videoCallbacks;
    // Reward and failure both end in the close callback; the code in the result tells them apart.
    if (callbacks && callbacks->OnCloseCallback()) callbacks->OnCloseCallback()(result);
}

namespace {

// What one kind of report leads to. The callback is named by its getter, so a route can be chosen
// before the bundle is known.
struct Route {
    KivADType type;  // Undefined: no event here
    KivADAction action;
    const char* debug;  // written before the event, or null
    const ADResultCallback& (ADResultCallbacks::*callback)() const;
};

Route RouteOf(EAdsCallBack kind) {
    using C = ADResultCallbacks;
    switch (kind) {
        case EAdsCallBack::onSplashShowCallback:
            return {KivADType::Splash, KivADAction::Show, nullptr, &C::OnShowCallback};
        case EAdsCallBack::onSplashCloseCallback:
            return {KivADType::Splash, KivADAction::Close, nullptr, &C::OnCloseCallback};
        case EAdsCallBack::onSplashClickCallback:
            return {KivADType::Splash, KivADAction::Clicked, nullptr, &C::OnClickCallback};
        case EAdsCallBack::onBannerShowCallback:
            return {KivADType::Banner, KivADAction::Show, nullptr, &C::OnShowCallback};
        case EAdsCallBack::onBannerCloseCallback:
            return {KivADType::Banner, KivADAction::Close, nullptr, &C::OnCloseCallback};
        case EAdsCallBack::onBannerClickCallback:
            return {KivADType::Banner, KivADAction::Clicked, nullptr, &C::OnClickCallback};
        // The ad service's interstitial wrappers fire the interstitial events themselves.
        case EAdsCallBack::onInterstitialShowCallback:
            return {KivADType::Undefined, KivADAction::Undefined, nullptr, &C::OnShowCallback};
        case EAdsCallBack::onInterstitialCloseCallback:
            return {KivADType::Undefined, KivADAction::Undefined, nullptr, &C::OnCloseCallback};
        case EAdsCallBack::onInterstitialClickCallback:
            return {KivADType::Undefined, KivADAction::Undefined, nullptr, &C::OnClickCallback};
        case EAdsCallBack::onReceiveNativeAdSuccessCallback:
            return {KivADType::Native, KivADAction::Loaded, "信息流加载成功1", &C::OnLoadCallback};
        case EAdsCallBack::onReceiveNativeAdFailedCallback:
            return {KivADType::Native, KivADAction::LoadFail, "信息流加载失败1", &C::OnFailCallback};
        case EAdsCallBack::onShowNativeAdCallback:
            return {KivADType::Native, KivADAction::Show, "信息流展示1", &C::OnShowCallback};
        case EAdsCallBack::onClickNativeAdCallback:
            return {KivADType::Native, KivADAction::Clicked, "信息流点击1", &C::OnClickCallback};
        case EAdsCallBack::onNativeAdCloseCallback:
            return {KivADType::Native, KivADAction::Close, "信息流关闭1", &C::OnCloseCallback};
        // A null callback marks a kind that is dropped altogether, with neither event nor
        // callback.
        default:
            return {KivADType::Undefined, KivADAction::Undefined, nullptr, nullptr};
    }
}

}  // namespace

// For example, code "0" with onBannerClickCallback gives a result with code 0, fires a
// Banner/Clicked event and calls OnClickCallback of the banner bundle.
void RavADHelper::Instance_AdsCallBack(const std::string& code, EAdsCallBack kind) {
    ADResult result = ParseData(code, "");
    const Route route = RouteOf(kind);
    if (!route.callback) return;  // the visibility report: nothing to do
    // Held as a copy, so a callback that requests the next ad of this kind doesn't replace the
    // bundle in use.
    OptionalCallbacks bundle;
    switch (kind) {
        case EAdsCallBack::onSplashShowCallback:
        case EAdsCallBack::onSplashCloseCallback:
        case EAdsCallBack::onSplashClickCallback:
            bundle = _splashCallbacks;
            break;
        case EAdsCallBack::onBannerShowCallback:
        case EAdsCallBack::onBannerCloseCallback:
        case EAdsCallBack::onBannerClickCallback:
            bundle = _bannerCallbacks;
            break;
        case EAdsCallBack::onInterstitialShowCallback:
        case EAdsCallBack::onInterstitialCloseCallback:
        case EAdsCallBack::onInterstitialClickCallback:
            bundle = _interstitialCallbacks;
            result.Scene = _currentInterstitialTag;
            break;
        // Only the native kinds get here, since kinds without a route have returned above. A kind
        // newly added to RouteOf needs its own case, or its reports go to the native callbacks.
        default:
            bundle = _nativeCallbacks;
            break;
    }
    if (route.debug) Engine::Log::Debug("{0}", route.debug);
    // The pool delivers on the next frame, so the callback below runs before listeners see the
    // event.
    if (route.type != KivADType::Undefined)
        AdPlatform::Fire(this, KivADEvent(route.type, route.action, result, ""));
    if (bundle && ((*bundle).*route.callback)()) ((*bundle).*route.callback)()(result);
}

}  // namespace KivGF
