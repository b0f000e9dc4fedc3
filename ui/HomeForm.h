#pragma once
// The form on screen while the player is in a level. It owns the joystick and starts play on the
// first touch that is not on the UI while the flow waits for it.
#include "platform/engine/object/Object.h"
#include "ui/UGuiForm.h"

namespace Touch {
struct Finger;
}

namespace KivGF {

class Joystick;

class HomeForm : public UGuiForm {
public:
    void ActiveJoystick(bool active);

protected:
    void OnInit(const Framework::UserDataPtr& userData) override;
    void OnOpen(const Framework::UserDataPtr& userData) override;
    void OnClose(bool isShutdown, const Framework::UserDataPtr& userData) override;

private:
    void OnFingerDown(const Touch::Finger& finger);

    Engine::Ref<Joystick> _moveJoystick;
    bool _listening = false;
};

}  // namespace KivGF
