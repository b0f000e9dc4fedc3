/*
 * Connects the controls once in OnInit and brings the form back to a known state at each OnOpen.
 * Switch changes go straight to the sound service or the native component, and the form keeps no
 * copy of them. The refresh button only brings up the confirmation; the reload itself hangs on the
 * yes button. Close and yes share one flag, so only the first of them acts in each opening.
 */
#include "ui/SettingForm.h"

#include "base/device/NativeComponent.h"
#include "base/setting/Constant.h"
#include "controller/Game.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

namespace {
const auto kSettingForm = Engine::RegisterComponent<SettingForm>("SettingForm")
                              .Base<UGuiForm>()
                              .Field("_closeBtn", &SettingForm::_closeBtn)
                              .Field("_refreshBtn", &SettingForm::_refreshBtn)
                              .Field("_vibrateToggle", &SettingForm::_vibrateToggle)
                              .Field("_soundToggle", &SettingForm::_soundToggle)
                              .Field("_musicToggle", &SettingForm::_musicToggle)
                              .Field("_noBtn", &SettingForm::_noBtn)
                              .Field("_yesBtn", &SettingForm::_yesBtn)
                              .Field("_confirmDialog", &SettingForm::_confirmDialog);

NativeComponent& Native() {
    return Framework::GameEntry::GetComponent<NativeComponent>();
}

void PlayUISound(int id) {
    Framework::GameEntry::Sound().PlayUISound(id);
}

// The control's type picks between the two overloads. An unset field is skipped, so a layout may
// leave a control out.
void Wire(const Engine::Ref<Engine::Button>& button, SettingForm* form, void (SettingForm::*click)()) {
    if (Engine::Button* b = button.Get()) b->onClick.Add({form, click});
}

void Wire(const Engine::Ref<Engine::Toggle>& toggle, SettingForm* form, void (SettingForm::*changed)(bool)) {
    if (Engine::Toggle* t = toggle.Get()) t->onValueChanged.Add({form, changed});
}

void ShowStored(const Engine::Ref<Engine::Toggle>& toggle, bool on) {
    // An ordinary set would call the change handler, and merely opening the form would then mute
    // or unmute groups and play the switch sound.
    if (Engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
}
}  // namespace

void SettingForm::OnInit(const Framework::UserDataPtr& userData) {
    UGuiForm::OnInit(userData);
    // Listeners are added and not removed, so this belongs to the form's creation. Done in OnOpen,
    // a second opening would make each click act twice.
    Wire(_closeBtn, this, &SettingForm::CloseClick);
    Wire(_refreshBtn, this, &SettingForm::RefreshClick);
    Wire(_vibrateToggle, this, &SettingForm::VibrateToggled);
    Wire(_soundToggle, this, &SettingForm::SoundToggled);
    Wire(_musicToggle, this, &SettingForm::MusicToggled);
    Wire(_noBtn, this, &SettingForm::NoClick);
    Wire(_yesBtn, this, &SettingForm::YesClick);
}

void SettingForm::OnOpen(const Framework::UserDataPtr& userData) {
    UGuiForm::OnOpen(userData);
    // Left true from an earlier closing, the flag would make close and yes ignore every tap in a
    // reopened form.
    _closing = false;
    InitToggle();
    // YesClick closes the form with the dialog still showing, so it is hidden here for the next
    // opening.
    ShowConfirm(false);
}

// --- switches ---

void SettingForm::InitToggle() {
    InitVibrate();
    InitSound();
    InitMusic();
}

void SettingForm::InitVibrate() {
    // The switch is on when vibration is off, so the answer is passed on without negation.
    ShowStored(_vibrateToggle, Native().IsVibrateTurnOff());
}

void SettingForm::InitSound() {
    // With nothing stored the default is false, which is not muted.
    ShowStored(_soundToggle, Framework::GameEntry::Setting().GetBool(Constant::Setting::SoundMuted, false));
}

void SettingForm::InitMusic() {
    ShowStored(_musicToggle, Framework::GameEntry::Setting().GetBool(Constant::Setting::MusicMuted, false));
}

void SettingForm::SoundToggled(bool isOn) {
    auto& sound = Framework::GameEntry::Sound();
    // The music takes the same value as the other groups, which overwrites an earlier choice.
    // Music muted alone, then sound switched on and off again, ends with the music playing.
    for (const char* group : {"Music", "Sound", "UISound"}) sound.Mute(group, isOn);
    // This has to follow the Mute calls, because it reads the stored flag they change. It updates
    // the switch without a notification, so MusicToggled does not run in turn.
    InitMusic();
    PlayUISound(kSwitchSound);  // silent when the switch has just muted the UI sounds
}

void SettingForm::MusicToggled(bool isOn) {
    Framework::GameEntry::Sound().Mute("Music", isOn);
    PlayUISound(kSwitchSound);
}

void SettingForm::VibrateToggled(bool isOn) {
    // On means no vibration, so a true value calls the turn-off side.
    if (isOn)
        Native().VibrateTurnOff();
    else
        Native().VibrateTurnOn();
    PlayUISound(kSwitchSound);
}

// --- buttons ---

void SettingForm::ShowConfirm(bool show) {
    if (Engine::GameObject* dialog = _confirmDialog.Get()) dialog->SetActive(show);
}

bool SettingForm::ConfirmShown() const {
    const Engine::GameObject* dialog = _confirmDialog.Get();
    // A form without a dialog answers false. The dialog's own flag is read, not whether its
    // parents are active.
    return dialog && dialog->activeSelf();
}

void SettingForm::CloseClick() {
    if (_closing) return;
    PlayUISound(kClickSound);
    // Set before Close, so a tap on close or yes during the fade returns at once.
    _closing = true;
    Close();
}

void SettingForm::RefreshClick() {
    PlayUISound(kClickSound);
    ShowConfirm(true);
}

void SettingForm::NoClick() {
    PlayUISound(kClickSound);
    ShowConfirm(false);
}

void SettingForm::YesClick() {
    if (_closing) return;
    PlayUISound(kClickSound);
    // Without a game nothing is reloaded, but the form still closes.
    if (Game* game = Game::TryInstance()) game->ReloadLevel();
    _closing = true;
    Close();
}

}  // namespace KivGF
