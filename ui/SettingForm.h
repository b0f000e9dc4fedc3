#pragma once
// The settings, opened from the home form's gear: switches for music, for all sound and for
// vibration, a close button, and a restart of the level behind a yes/no confirmation. The switches
// show the stored choices when the form opens (without a click or a save); each change is stored by
// the sound service or the device services at once.
//
// The sound switch mutes the three sound groups together (on = muted); the music switch mutes the
// music alone. A change of either shows the other's stored state again, since the sound switch also
// sets the music.
#include "platform/engine/object/Object.h"
#include "ui/UGuiForm.h"

namespace Engine {
class Button;
class GameObject;
class Toggle;
}  // namespace Engine

namespace KivGF {

class SettingForm : public UGuiForm {
public:
    static constexpr int kSwitchSound = 100;  // rows of the UI sound table
    static constexpr int kClickSound = 101;

    // Designer fields.
    Engine::Ref<Engine::Button> _closeBtn;
    Engine::Ref<Engine::Button> _refreshBtn;
    Engine::Ref<Engine::Toggle> _vibrateToggle;  // on: vibration turned off
    Engine::Ref<Engine::Toggle> _soundToggle;    // on: every sound muted
    Engine::Ref<Engine::Toggle> _musicToggle;    // on: the music muted
    Engine::Ref<Engine::Button> _noBtn;
    Engine::Ref<Engine::Button> _yesBtn;
    Engine::Ref<Engine::GameObject> _confirmDialog;

    void InitToggle();
    void InitVibrate();
    void InitSound();
    void InitMusic();
    void ShowConfirm(bool show);
    bool ConfirmShown() const;

    void SoundToggled(bool isOn);
    void MusicToggled(bool isOn);
    void VibrateToggled(bool isOn);
    void RefreshClick();
    void CloseClick();
    void YesClick();
    void NoClick();

protected:
    void OnInit(const Framework::UserDataPtr& userData) override;
    void OnOpen(const Framework::UserDataPtr& userData) override;

private:
    // The form fades out after close or yes: a second tap meanwhile restarts nothing twice.
    bool _closing = false;
};

}  // namespace KivGF
