/*
 * Applies the stored player settings and prepares the start-up services on entry, then moves to
 * the splash at the first update. The language is settled early because the resource variant, the
 * default dictionary and the health notice depend on it. The two static functions decide from
 * their arguments alone, and the private methods fetch the values from the services and apply the
 * results.
 */
#include "flow/procedures/ProcedureLaunch.h"

#include "ads/AdComponent.h"
#include "ads/FrameworkAdPlatform.h"
#include "base/setting/Constant.h"
#include "base/setting/GameSetting.h"
#include "flow/BuiltinData.h"
#include "flow/procedures/ProcedureSplash.h"
#include "platform/engine/io/Log.h"
#include "platform/framework/GameEntry.h"
#include "ui/SplashView.h"

namespace KivGF {

using Framework::GameEntry;
using Framework::Language;

// A null stored means that no choice was saved. A simplified Chinese device with a stored value
// that parses to English gives English; if the stored value does not parse, the device's language
// counts and the result is simplified Chinese.
Language ProcedureLaunch::ChooseLanguage(Language device, const std::string* stored) {
    Language language = device;
    if (stored) {
        Language parsed;
        if (Framework::ParseLanguage(*stored, parsed)) language = parsed;
    }
    return language == Language::ChineseSimplified ? Language::ChineseSimplified : Language::English;
}

// OnlyCN goes by the language the game runs in, not by the device's. A number that matches neither
// setting gives false.
bool ProcedureLaunch::ShowHealthNotice(int antiAddict, Language language) {
    return antiAddict == static_cast<int>(AntiAddict::AlwaysShow) ||
           (antiAddict == static_cast<int>(AntiAddict::OnlyCN) && language == Language::ChineseSimplified);
}

void ProcedureLaunch::OnInit() {
    ProcedureBase::OnInit();
    GameEntry::Debugger().SetActiveWindow(GameSetting::Current().ActiveDebuggerWindow);
}

void ProcedureLaunch::OnEnter() {
    ProcedureBase::OnEnter();
    BuiltinData::InitBuildInfo();
    // Has to stay ahead of InitCurrentVariant, InitDefaultDictionary and the health notice, which
    // would otherwise work with the language set before.
    InitLanguageSettings();
    InitCurrentVariant();
    InitSoundSettings();
    BuiltinData::InitDefaultDictionary();
    if (SplashView* splash = SplashView::TryInstance())
        splash->ShowHealth(ShowHealthNotice(static_cast<int>(GameSetting::Current().AntiAddict),
                                            GameEntry::Localization().CurrentLanguage()));
    FrameworkAdPlatform::ConnectAll();
    AdComponent::Instance()->Init();
}

void ProcedureLaunch::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);
    // No condition is needed, since this procedure waits for no result of the work begun in
    // OnEnter.
    ChangeState<ProcedureSplash>();
}

void ProcedureLaunch::InitLanguageSettings() {
    auto& settings = GameEntry::Setting();
    std::string stored;
    // Tells a missing setting from a stored empty text; a missing one is passed on as null.
    const bool has = settings.HasSetting(Constant::Setting::Language);
    if (has) stored = settings.GetString(Constant::Setting::Language);
    const Language language =
        ChooseLanguage(GameEntry::Localization().SystemLanguage(), has ? &stored : nullptr);
    // The choice is not written back to the settings here, so while nothing is stored the device's
    // language decides again at the next start.
    GameEntry::Localization().SetLanguage(language);
    Engine::Log::Info("Init language settings complete, current language is '{0}'.",
                      Framework::LanguageName(language));
}

void ProcedureLaunch::InitCurrentVariant() {
    if (GameEntry::Base().EditorResourceMode) return;  // the editor reads assets as they are
    // ChooseLanguage yields one of two languages, so not English means simplified Chinese. A third
    // language would need its own variant here.
    const bool english = GameEntry::Localization().CurrentLanguage() == Language::English;
    GameEntry::Resource().SetCurrentVariant(english ? "en-us" : "zh-cn");
    Engine::Log::Info("Init current variant complete.");
}

// The second argument of each getter is the value for a setting that was not stored: a first run
// starts unmuted, with music at 0.3 and both sound groups at 1.
void ProcedureLaunch::InitSoundSettings() {
    auto& settings = GameEntry::Setting();
    auto& sound = GameEntry::Sound();
    sound.Mute("Music", settings.GetBool(Constant::Setting::MusicMuted, false));
    sound.SetVolume("Music", settings.GetFloat(Constant::Setting::MusicVolume, 0.3f));
    sound.Mute("Sound", settings.GetBool(Constant::Setting::SoundMuted, false));
    sound.SetVolume("Sound", settings.GetFloat(Constant::Setting::SoundVolume, 1.f));
    sound.Mute("UISound", settings.GetBool(Constant::Setting::UISoundMuted, false));
    sound.SetVolume("UISound", settings.GetFloat(Constant::Setting::UISoundVolume, 1.f));
    Engine::Log::Info("Init sound settings complete.");
}

}  // namespace KivGF
