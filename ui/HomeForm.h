#pragma once
// The form on screen while the player is in a level: the level's number and progress, the gold
// counter, the settings button, the joystick and its guide. It starts play on the first touch that is
// not on the UI while the flow waits for it.
#include "platform/engine/object/Object.h"
#include "platform/engine/object/ScopedConnection.h"
#include "ui/UGuiForm.h"

namespace Engine {
class Button;
}
namespace Touch {
struct Finger;
}

namespace KivGF {

class Joystick;
class JoystickControlGuideView;
class LevelProgressBar;

class HomeForm : public UGuiForm {
public:
    static constexpr int kClickSound = 101;  // a row of the UI sound table

    void ActiveJoystick(bool active);
    void ActiveGuideView(bool active);
    void OnSettingClick();

    LevelProgressBar* LevelProgress() const;
    JoystickControlGuideView* GuideView() const;

protected:
    void OnInit(const Framework::UserDataPtr& userData) override;
    void OnOpen(const Framework::UserDataPtr& userData) override;
    void OnClose(bool isShutdown, const Framework::UserDataPtr& userData) override;

private:
    void OnFingerDown(const Touch::Finger& finger);

    Engine::Ref<LevelProgressBar> _levelProgress;
    Engine::Ref<Joystick> _moveJoystick;
    Engine::Ref<JoystickControlGuideView> _guideView;
    Engine::Ref<Engine::Button> _settingBtn;
    Engine::ScopedConnection _fingerDown;  // while open
};

}  // namespace KivGF
