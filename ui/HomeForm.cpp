#include "ui/HomeForm.h"

#include "controller/Game.h"
#include "gameplay/Joystick.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/touch/Finger.h"
#include "platform/touch/Fingers.h"

namespace KivGF {

namespace {
const auto kHomeForm = Engine::RegisterComponent<HomeForm>("HomeForm").Base<UGuiForm>();
}  // namespace

void HomeForm::OnInit(const Framework::UserDataPtr& userData) {
    UGuiForm::OnInit(userData);
    _moveJoystick = GetComponentInChildren<Joystick>(true);
}

void HomeForm::OnOpen(const Framework::UserDataPtr& userData) {
    UGuiForm::OnOpen(userData);
    if (!_listening) {
        Touch::Fingers::OnFingerDown().Add({this, &HomeForm::OnFingerDown});
        _listening = true;
    }
    ActiveJoystick(false);
}

void HomeForm::OnClose(bool isShutdown, const Framework::UserDataPtr& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    if (_listening) {
        Touch::Fingers::OnFingerDown().Remove({this, &HomeForm::OnFingerDown});
        _listening = false;
    }
}

void HomeForm::ActiveJoystick(bool active) {
    if (Joystick* joystick = _moveJoystick.Get()) joystick->SetActive(active);
}

void HomeForm::OnFingerDown(const Touch::Finger& finger) {
    Game* game = Game::Instance();
    if (!game || !game->Fsm || finger.startedOverGui) return;
    if (game->Fsm->CurrentStateKey() != GameFsmState::GameFsmStateReadyGo) return;
    game->StartPlay();
    ActiveJoystick(true);
    // The joystick took this finger before it was switched on: show it now, so the first touch shows
    // the stick under the thumb like every later one.
    if (Joystick* joystick = _moveJoystick.Get(); joystick && joystick->TouchDown())
        joystick->ActiveJoystick(true);
}

}  // namespace KivGF
