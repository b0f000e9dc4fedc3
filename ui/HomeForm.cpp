#include "ui/HomeForm.h"

#include "controller/Game.h"
#include "gameplay/IncreaseItemEntity.h"
#include "gameplay/Joystick.h"
#include "gameplay/TransformFind.h"
#include "gameplay/Upgrader.h"
#include "gameplay/UserComponent.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/Button.h"
#include "platform/framework/GameEntry.h"
#include "platform/touch/Finger.h"
#include "platform/touch/Fingers.h"
#include "ui/CountdownBtnCapacity.h"
#include "ui/CountdownBtnScale.h"
#include "ui/IncreaseDialog.h"
#include "ui/JoystickControlGuideView.h"
#include "ui/LevelProgressBar.h"
#include "ui/UIExtension.h"
#include "ui/UpgradeView.h"

namespace KivGF {

namespace {
const auto kHomeForm = Engine::RegisterComponent<HomeForm>("HomeForm").Base<UGuiForm>();
}  // namespace

void HomeForm::OnInit(const Framework::UserDataPtr& userData) {
    UGuiForm::OnInit(userData);
    _levelProgress = GetComponentInChildren<LevelProgressBar>(true);
    _moveJoystick = GetComponentInChildren<Joystick>(true);
    _guideView = GetComponentInChildren<JoystickControlGuideView>(true);
    _upgradeView = GetComponentInChildren<UpgradeView>(true);
    _increaseDialog = GetComponentInChildren<IncreaseDialog>(true);
    _countdownBtnCapacity = GetComponentInChildren<CountdownBtnCapacity>(true);
    _countdownBtnScale = GetComponentInChildren<CountdownBtnScale>(true);
    if (Engine::Transform* found = TransformFind::DeepFind(transform(), "SettingBtn"))
        _settingBtn = found->gameObject().GetComponent<Engine::Button>();
    if (Engine::Button* button = _settingBtn.Get()) button->onClick.Add({this, &HomeForm::OnSettingClick});
}

void HomeForm::OnOpen(const Framework::UserDataPtr& userData) {
    UGuiForm::OnOpen(userData);
    _fingerDown = Touch::Fingers::OnFingerDown().Connect({this, &HomeForm::OnFingerDown});
    if (LevelProgressBar* bar = _levelProgress.Get())
        bar->SetLevelValue(Framework::GameEntry::GetComponent<UserComponent>().GetUILevelId());
    ActiveJoystick(false);
    ActiveGuideView(true);
    _upgraderEnter = Upgrader::UpgraderEnterEvent->Connect({this, &HomeForm::Upgrader_UpgraderEnterEvent});
    _upgraderExit = Upgrader::UpgraderExitEvene->Connect({this, &HomeForm::Upgrader_UpgraderExitEvene});
    HideUpgradeView(false);
    _itemEnter =
        IncreaseItemEntity::PlayerEnterEvent->Connect({this, &HomeForm::IncreaseItemEntity_PlayerEnterEvent});
    _itemExit =
        IncreaseItemEntity::PlayerExitEvent->Connect({this, &HomeForm::IncreaseItemEntity_PlayerExitEvent});
    if (IncreaseDialog* dialog = _increaseDialog.Get()) {
        _dialogClosed = dialog->CloseEvent.Connect({this, &HomeForm::IncreaseDialog_CloseEvent});
        _dialogIncreased = dialog->IncreasedEvent.Connect({this, &HomeForm::IncreaseDialog_IncreasedEvent});
    }
}

void HomeForm::OnClose(bool isShutdown, const Framework::UserDataPtr& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    _fingerDown.Reset();
    _upgraderEnter.Reset();
    _upgraderExit.Reset();
    _itemEnter.Reset();
    _itemExit.Reset();
    _dialogIncreased.Reset();
    _dialogClosed.Reset();
}

LevelProgressBar* HomeForm::LevelProgress() const {
    return _levelProgress.Get();
}

JoystickControlGuideView* HomeForm::GuideView() const {
    return _guideView.Get();
}

UpgradeView* HomeForm::Upgrades() const {
    return _upgradeView.Get();
}

IncreaseDialog* HomeForm::BoostDialog() const {
    return _increaseDialog.Get();
}

CountdownBtnCapacity* HomeForm::CapacityButton() const {
    return _countdownBtnCapacity.Get();
}

CountdownBtnScale* HomeForm::ScaleButton() const {
    return _countdownBtnScale.Get();
}

void HomeForm::ActiveJoystick(bool active) {
    if (Joystick* joystick = _moveJoystick.Get()) joystick->SetActive(active);
}

void HomeForm::ActiveGuideView(bool active) {
    if (JoystickControlGuideView* guide = _guideView.Get()) guide->gameObject().SetActive(active);
}

void HomeForm::ShowUpgradeView() {
    if (UpgradeView* view = _upgradeView.Get()) view->Show();
}

void HomeForm::HideUpgradeView(bool tween) {
    if (UpgradeView* view = _upgradeView.Get()) view->Hide(tween);
}

void HomeForm::OnSettingClick() {
    Framework::GameEntry::Sound().PlayUISound(kClickSound);
    UIExtension::OpenUIForm(Framework::GameEntry::UI(), UIFormId::SettingForm);
}

void HomeForm::OnFingerDown(const Touch::Finger& finger) {
    Game* game = Game::TryInstance();
    if (!game || !game->Fsm || finger.startedOverGui) return;
    if (game->Fsm->CurrentStateKey() != GameFsmState::GameFsmStateReadyGo) return;
    game->StartPlay();
    ActiveJoystick(true);
    ActiveGuideView(false);
    // The joystick took this finger before it was switched on: show it now, so the first touch shows
    // the stick under the thumb like every later one.
    if (Joystick* joystick = _moveJoystick.Get(); joystick && joystick->TouchDown())
        joystick->ActiveJoystick(true);
}

// --- the upgrade zone and the boost items ---

void HomeForm::Upgrader_UpgraderEnterEvent(Upgrader&) {
    ShowUpgradeView();
}

void HomeForm::Upgrader_UpgraderExitEvene(Upgrader&) {
    HideUpgradeView(true);
}

void HomeForm::IncreaseItemEntity_PlayerEnterEvent(IncreaseItemEntity& item) {
    _enteredIncreaseItemEntity = &item;
    const bool free =
        Framework::GameEntry::GetComponent<UserComponent>().GetUILevelId() < kFreeBoostBelowLevel;
    if (IncreaseDialog* dialog = _increaseDialog.Get()) dialog->Show(item.UpgradeType, free);
}

void HomeForm::IncreaseItemEntity_PlayerExitEvent(IncreaseItemEntity&) {
    if (IncreaseDialog* dialog = _increaseDialog.Get()) dialog->Dismiss();
}

void HomeForm::IncreaseDialog_IncreasedEvent(UpgradeType type) {
    if (type == UpgradeType::Scale) {
        if (CountdownBtnScale* button = _countdownBtnScale.Get()) button->ShowCountdown(true);
    } else if (CountdownBtnCapacity* button = _countdownBtnCapacity.Get()) {
        button->ShowCountdown(true);
    }
    HideEnteredItem();
}

void HomeForm::IncreaseDialog_CloseEvent(UpgradeType) {
    HideEnteredItem();
}

void HomeForm::HideEnteredItem() {
    if (IncreaseItemEntity* item = _enteredIncreaseItemEntity.Get()) item->Hide();
}

}  // namespace KivGF
