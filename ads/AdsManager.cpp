/*
 * Carries ad requests to the plug-in and turns its text reports into notifications for
 * subscribers. Outgoing calls are handed on to AdsAndroid; incoming messages reach the handlers
 * that Awake registers by name. Each handler parses the text, extracts the code and invokes one
 * delegate, or stops with a warning when the code is empty. Awake therefore has to run before the
 * first report is expected. The video flag in TimeModule is shared with the timer code: it is
 * raised by the video request and lowered by the rewarded report.
 */
#include "ads/AdsManager.h"

#include "ads/AdsAndroid.h"
#include "base/timer/TimeModule.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/io/Text.h"
#include "platform/engine/object/ProcessWide.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace RavSDK {

namespace {
const auto kAdsManager = Engine::RegisterComponent<AdsManager>("AdsManager");
}  // namespace

void AdsManager::Awake() {
    SceneSingleton::Awake();
    // The message names are the contract with the plug-in: a report under a name not registered
    // here reaches none of these handlers.
    RegisterMessage("onVideoRewardedCallback", [this](const std::string& d) { onVideoRewardedCallback(d); });
    RegisterMessage("onVideoRewardedCallbackIOS",
                    [this](const std::string& d) { onVideoRewardedCallbackIOS(d); });
    // One handler serves all the kinds, relying on the enum running from 0 to kEAdsCallBackCount -
    // 1 without gaps. `kind` is captured by value, so each registration keeps its own; value 6,
    // for example, answers to "onInterstitialShowCallback".
    for (int i = 0; i < kEAdsCallBackCount; ++i) {
        const auto kind = static_cast<EAdsCallBack>(i);
        RegisterMessage(EAdsCallBackName(kind),
                        [this, kind](const std::string& d) { OnAdsCallBack(kind, d); });
    }
    RegisterMessage("onBackPressedCallback", [this](const std::string& d) { onBackPressedCallback(d); });
    RegisterMessage("onBackPressedCallbackIOS",
                    [this](const std::string& d) { onBackPressedCallbackIOS(d); });
}

// ===================================================================================================
// [SECTION] calls into the plug-in
// ===================================================================================================

void AdsManager::InitAdsSdk(bool splash, bool banner, bool interstitial, bool video, bool nativeAd) {
    Engine::Log::Info(
        "初始化广告SDK：splash=[{0}] banner=[{1}] interstitial=[{2}] video=[{3}] nativeAd=[{4}]", splash,
        banner, interstitial, video, nativeAd);
    AdsAndroid::InitAdsSdk(splash, banner, interstitial, video, nativeAd);
}

void AdsManager::OnBackPressed() {
    AdsAndroid::OnBackPressed();
}
std::string AdsManager::GetAppChannel() {
    return AdsAndroid::GetAppChannel();
}
std::string AdsManager::GetGameBanhao() {
    return AdsAndroid::GetGameBanhao();
}
void AdsManager::JumpToPrivacyPolicyView() {
    AdsAndroid::JumpToPrivacyPolicyView();
}
void AdsManager::JumpToUserAgreementView() {
    AdsAndroid::JumpToUserAgreementView();
}
void AdsManager::ShowBanner(int pos) {
    AdsAndroid::ShowBanner(pos);
}
void AdsManager::HideBanner() {
    AdsAndroid::HideBanner();
}
void AdsManager::ShowInters() {
    AdsAndroid::ShowInters();
}
void AdsManager::ShowInters(const std::string& slotId) {
    AdsAndroid::ShowInters(slotId);
}
void AdsManager::SetTimeInterval(int time) {
    AdsAndroid::SetTimeInterval(time);
}
void AdsManager::ShowVideoAds() {
    // While the video plays, real-time loop timers stand still and losing focus pauses nothing.
    TimeModule::IsLookVideo = true;
    AdsAndroid::ShowVideoAds();
}
bool AdsManager::IsVideoReady() {
    return AdsAndroid::IsVideoReady();
}
bool AdsManager::IsInterstitialReady() {
    return AdsAndroid::IsInterstitialReady();
}
void AdsManager::ShowNativeAd() {
    AdsAndroid::ShowNativeAd();
}
void AdsManager::ShowNativeAd(int adsPos) {
    AdsAndroid::ShowNativeAd(adsPos);
}
void AdsManager::RemoveNativeAd() {
    AdsAndroid::RemoveNativeAd();
}

// ===================================================================================================
// [SECTION] reports
// ===================================================================================================

std::string AdsManager::CodeText(const std::optional<DataMap>& map) {
    // Text that did not parse, a missing member, a null and an empty string all end as "", which
    // the callers treat as an invalid report.
    if (!map) return "";
    auto it = map->find(VideoCallBackCode);
    if (it == map->end()) return "";
    const DataMap& v = *it;
    if (v.is_string()) return v.get<std::string>();
    // Unsigned is tested before integer because the integer test also accepts unsigned values.
    // Read as int64_t, 18446744073709551615 would come out as "-1". A code of 0 gives "0" and a
    // code of -1 falls through to the next branch and gives "-1".
    if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_number_float()) return Engine::Text::FromDouble(v.get<double>());
    if (v.is_boolean()) return Engine::Text::FromBool(v.get<bool>());
    if (v.is_null()) return "";
    // What is left is an object or array, which is passed on as JSON text, so it counts as a
    // non-empty code.
    return Json::Compact(v);
}

void AdsManager::onVideoRewardedCallback(const std::string& data) {
    TimeModule::IsLookVideo = false;  // before anything else, so a bad report cannot leave it set
    VideoOver(data);
}

void AdsManager::onVideoRewardedCallbackIOS(const std::string& data) {
    VideoOver(data);
}

// Shared by both video messages and leaves the video flag to its callers. Failure codes are passed
// on as well: {"code":1} invokes the handlers with "1", and judging the result is up to the
// subscribers.
void AdsManager::VideoOver(const std::string& data) {
    const auto map = Util::DataParse(data);
    Engine::Log::Info("解析的dic为:{0}", Util::ToText(map));
    const std::string code = CodeText(map);
    Engine::Log::Info("广告回调Code: {0}", code);
    if (code.empty()) return Engine::Log::Warning("callback data invalid");
    m_VideoPlayOver.Invoke(code);
}

void AdsManager::OnAdsCallBack(EAdsCallBack kind, const std::string& data) {
    const std::string code = CodeText(Util::DataParse(data));
    Engine::Log::Info("{0}广告回调Code: {1}", EAdsCallBackName(kind), code);
    if (code.empty()) return Engine::Log::Warning("callback data invalid");
    // The kind comes from the message name and not from the report's text, so two kinds with the
    // same code stay distinguishable.
    adsCallBack.Invoke(code, kind);
}

void AdsManager::onBackPressedCallback(const std::string& data) {
    const auto map = Util::DataParse(data);
    Engine::Log::Info("解析的PressedCallbackdic为:{0}", Util::ToText(map));
    const std::string code = CodeText(map);
    Engine::Log::Info("PressedCallback Code: {0}", code);
    if (code.empty()) return Engine::Log::Warning("callback data invalid");
    // Subscribers get the code alone; the rest of the parsed map appears only in the log.
    onBackPressed.Invoke(code);
}

}  // namespace RavSDK
