/*
 * Finds its widgets once in OnInit and resets them on each open: joystick off, guide on, level
 * number fresh. It listens for touches only between OnOpen and OnClose. The first touch that is
 * off the UI in the ReadyGo state starts play and swaps the guide for the joystick.
 */
#include "ui/HomeForm.h"

#include "controller/Game.h"
#include "gameplay/Joystick.h"
#include "gameplay/TransformFind.h"
#include "gameplay/UserComponent.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/Button.h"
#include "platform/framework/GameEntry.h"
#include "platform/touch/Finger.h"
#include "platform/touch/Fingers.h"
#include "ui/JoystickControlGuideView.h"
#include "ui/LevelProgressBar.h"
#include "ui/UIExtension.h"

namespace KivGF {

namespace {
const auto kHomeForm = Engine::RegisterComponent<HomeForm>("HomeForm").Base<UGuiForm>();
}  // namespace

void HomeForm::OnInit(const Framework::UserDataPtr& userData) {
    UGuiForm::OnInit(userData);
    _levelProgress = GetComponentInChildren<LevelProgressBar>(true);
    _moveJoystick = GetComponentInChildren<Joystick>(true);
    _guideView = GetComponentInChildren<JoystickControlGuideView>(true);
    // The settings button is found by its object's name, so renaming that object leaves the button
    // without a click handler.
    if (Engine::Transform* found = TransformFind::DeepFind(transform(), "SettingBtn"))
        _settingBtn = found->gameObject().GetComponent<Engine::Button>();
    if (Engine::Button* button = _settingBtn.Get()) button->onClick.Add({this, &HomeForm::OnSettingClick});
}

void HomeForm::OnOpen(const Framework::UserDataPtr& userData) {
    UGuiForm::OnOpen(userData);
    _fingerDown = Touch::Fingers::OnFingerDown().Connect({this, &HomeForm::OnFingerDown});
    // Read on each open, because the level may have changed since the form was last shown.
    if (LevelProgressBar* bar = _levelProgress.Get())
        bar->SetLevelValue(Framework::GameEntry::GetComponent<UserComponent>().GetUILevelId());
    ActiveJoystick(false);
    ActiveGuideView(true);
}

void HomeForm::OnClose(bool isShutdown, const Framework::UserDataPtr& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // Drops the touch handler, so a touch made while the form is closed cannot start play.
    _fingerDown.Reset();
}

LevelProgressBar* HomeForm::LevelProgress() const {
    return _levelProgress.Get();
}

JoystickControlGuideView* HomeForm::GuideView() const {
    return _guideView.Get();
}

// Does nothing when the form has no joystick, so callers need not check.
void HomeForm::ActiveJoystick(bool active) {
    if (Joystick* joystick = _moveJoystick.Get()) joystick->SetActive(active);
}

void HomeForm::ActiveGuideView(bool active) {
    if (JoystickControlGuideView* guide = _guideView.Get()) guide->gameObject().SetActive(active);
}

void HomeForm::OnSettingClick() {
    Framework::GameEntry::Sound().PlayUISound(kClickSound);
    UIExtension::OpenUIForm(Framework::GameEntry::UI(), UIFormId::SettingForm);
}

void HomeForm::OnFingerDown(const Touch::Finger& finger) {
    Game* game = Game::Instance();
    // A finger that went down over the UI is left out, so a tap on the settings button does not
    // also start the level.
    if (!game || !game->Fsm || finger.startedOverGui) return;
    // The handler stays connected during play; this check is what makes later touches pass without
    // starting again.
    if (game->Fsm->CurrentStateKey() != GameFsmState::GameFsmStateReadyGo) return;
    game->StartPlay();
    ActiveJoystick(true);
    ActiveGuideView(false);
    // The joystick took this finger before it was switched on: show it now, so the first touch shows
    // the stick under the thumb like every later one.
    if (Joystick* joystick = _moveJoystick.Get(); joystick && joystick->TouchDown())
        joystick->ActiveJoystick(true);
}

}  // namespace KivGF
