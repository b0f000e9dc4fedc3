/*
 * Stands between game code and one ad provider, wrapping a request's callbacks so that sound and
 * events follow the provider's reports. Interstitials and native ads pass each show, close and
 * click to the caller and then fire an event; a rewarded video fires events on close only. Banner
 * and splash callbacks go to the provider unwrapped. Awake has to run first, because it creates
 * the provider that the other calls use. The wrappers hold a pointer to this component, so it must
 * still exist when a report arrives.
 */
#include "ads/AdComponent.h"

#include "ads/AdPlatform.h"
#include "ads/KivADEvent.h"
#include "ads/RavADHelper.h"
#include "base/setting/Constant.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {

const auto kAdComponent = Engine::RegisterComponent<AdComponent>("AdComponent");

// Runs the callback that the accessor pointer `which` selects. Nothing happens when the request
// had no callbacks or that one is empty, so the wrappers can call this unconditionally.
void Pass(const OptionalCallbacks& caller, const ADResultCallback& (ADResultCallbacks::*which)() const,
          const ADResult& result) {
    if (caller && ((*caller).*which)()) ((*caller).*which)()(result);
}

}  // namespace

AdComponent::~AdComponent() = default;

void AdComponent::Awake() {
    SceneSingleton::Awake();
    // This replaces any provider already set, so UseHelper has to come after Awake.
    _helper = std::make_unique<RavADHelper>();
}

void AdComponent::Fire(KivADType type, KivADAction action, const ADResult& result, const std::string& scene) {
    AdPlatform::Fire(this, KivADEvent(type, action, result, scene));
}

void AdComponent::Init() {
    _helper->Init();
}

bool AdComponent::IsVideoReady() {
    return _helper->IsVideoReady();
}

void AdComponent::SetIntervalOfInterstitial(int second) {
    _helper->SetIntervalOfInterstitial(second);
}

bool AdComponent::PlayVideo(const OptionalCallbacks& aDResultCallbacks, const std::string& scene) {
    if (!_helper->IsVideoReady()) {
        Fire(KivADType::RewardedVideo, KivADAction::ShowFailed, ADResult(-1, "", -1, scene), scene);
        return false;
    }
    // Muting comes before the request because a provider may close the video inside ShowVideo, as
    // EditorAdHelper does. Muting afterwards would override the restored settings and leave the
    // game silent.
    MuteSound(true);
    const OptionalCallbacks caller = aDResultCallbacks;
    // The arguments are show, close and click; fail and load stay empty. The lambdas own copies of
    // the caller's callbacks and scene, since a report may come after this method has returned.
    ADResultCallbacks wrapped(
        [caller](const ADResult& r) { Pass(caller, &ADResultCallbacks::OnShowCallback, r); },
        [this, caller, scene](const ADResult& r) {
            // Sound comes back first, so whatever the caller's callback plays already follows the
            // player's own settings.
            MuteSound(false);
            Pass(caller, &ADResultCallbacks::OnCloseCallback, r);
            // Code 0 fires CloseWithReward and then Close; another code, say 1, fires Close alone.
            // A listener that handles both sees two events for one rewarded video.
            if (r.Code == 0) Fire(KivADType::RewardedVideo, KivADAction::CloseWithReward, r, scene);
            Fire(KivADType::RewardedVideo, KivADAction::Close, r, scene);
        },
        [caller](const ADResult& r) { Pass(caller, &ADResultCallbacks::OnClickCallback, r); });
    // The provider's return value is not used: DefaultADHelper and EditorAdHelper return false
    // even for a request they accept.
    _helper->ShowVideo(wrapped, scene);
    return true;
}

ADResultCallbacks AdComponent::Wrapped(const OptionalCallbacks& caller, KivADType type,
                                       const std::string& scene, const char* logPrefix) {
    // Copied into a string because the callbacks keep it after this call has ended.
    const std::string prefix = logPrefix;
    auto wrap = [this, caller, type, scene, prefix](const char* what, KivADAction action,
                                                    const ADResultCallback& (ADResultCallbacks::*which)()
                                                        const) {
        // The inner lambda copies everything it needs from `wrap`, which is gone once Wrapped
        // returns. The caller's callback runs before the event is fired, so listeners see any
        // state it has changed.
        return ADResultCallback([=, this](const ADResult& r) {
            Engine::Log::Debug("{0}====={1}", prefix, what);
            Pass(caller, which, r);
            Fire(type, action, r, scene);
        });
    };
    return ADResultCallbacks(wrap("show", KivADAction::Show, &ADResultCallbacks::OnShowCallback),
                             wrap("close", KivADAction::Close, &ADResultCallbacks::OnCloseCallback),
                             wrap("click", KivADAction::Clicked, &ADResultCallbacks::OnClickCallback));
}

void AdComponent::ShowInterstitial(const OptionalCallbacks& aDResultCallbacks, const std::string& scene) {
    _helper->ShowInterstitial(Wrapped(aDResultCallbacks, KivADType::Interstitial, scene, "ShowInterstitial"),
                              scene);
}

void AdComponent::ShowNativeAd(const OptionalCallbacks& aDResultCallbacks, ADPlace aDPlace) {
    // Native, not Interstitial as the wrappers were first copied from: these are native-ad steps.
    _helper->ShowNativeAd(Wrapped(aDResultCallbacks, KivADType::Native, "", "NativeAd"), aDPlace);
}

void AdComponent::ShowBanner(ADPlace aDBannerPlace, const OptionalCallbacks& aDResultCallbacks,
                             const std::string& scene) {
    _helper->ShowBanner(aDBannerPlace, aDResultCallbacks, scene);
}

void AdComponent::HideBanner() {
    _helper->HideBanner();
}

void AdComponent::ShowSplash(const OptionalCallbacks& aDResultCallbacks, const std::string& scene) {
    _helper->ShowSplash(aDResultCallbacks, scene);
}

void AdComponent::MuteSound(bool mute) {
    IAdSound* sound = AdPlatform::Sound();
    if (!sound) return Engine::Log::Debug("MuteSound({0}): no sound service connected", mute);
    // Muting leaves the player's stored switches alone; restoring reads them back.
    const std::pair<const char*, const char*> groups[] = {
        {"Music", Constant::Setting::MusicMuted},
        {"Sound", Constant::Setting::SoundMuted},
        {"UISound", Constant::Setting::UISoundMuted},
    };
    // Muting never consults the stored switches. When restoring with only the music switch stored
    // as true, "Music" is set to true again and the other two groups to false.
    for (auto [group, key] : groups) sound->MuteSoundGroup(group, mute || sound->GetStoredBool(key, false));
}

}  // namespace KivGF
