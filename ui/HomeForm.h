#pragma once
// The form on screen while the player is in a level: the level's number and progress, the gold
// counter, the settings button, the joystick and its guide, the boost buttons; the upgrade panel while
// the hole stands in the upgrade zone and the boost dialog while it stands on a boost item. It starts
// play on the first touch that is not on the UI while the flow waits for it.
//
// Everything an open subscribes, the close takes out, so a form reopened from the pool hears each
// moment once.
#include "gameplay/UpgradeType.h"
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

class CountdownBtnCapacity;
class CountdownBtnScale;
class IncreaseDialog;
class IncreaseItemEntity;
class Joystick;
class JoystickControlGuideView;
class LevelProgressBar;
class Upgrader;
class UpgradeView;

class HomeForm : public UGuiForm {
public:
    static constexpr int kClickSound = 101;  // a row of the UI sound table

    void ActiveJoystick(bool active);
    void ActiveGuideView(bool active);
    void ShowUpgradeView();
    void HideUpgradeView(bool tween);
    void OnSettingClick();
    // Boost dialogs are free while the level number shown is below this.
    static constexpr int kFreeBoostBelowLevel = 2;

    LevelProgressBar* LevelProgress() const;
    JoystickControlGuideView* GuideView() const;
    UpgradeView* Upgrades() const;
    IncreaseDialog* BoostDialog() const;
    CountdownBtnCapacity* CapacityButton() const;
    CountdownBtnScale* ScaleButton() const;

protected:
    void OnInit(const Framework::UserDataPtr& userData) override;
    void OnOpen(const Framework::UserDataPtr& userData) override;
    void OnClose(bool isShutdown, const Framework::UserDataPtr& userData) override;

private:
    void OnFingerDown(const Touch::Finger& finger);
    void Upgrader_UpgraderEnterEvent(Upgrader& upgrader);
    void Upgrader_UpgraderExitEvene(Upgrader& upgrader);
    void IncreaseItemEntity_PlayerEnterEvent(IncreaseItemEntity& item);
    void IncreaseItemEntity_PlayerExitEvent(IncreaseItemEntity& item);
    void IncreaseDialog_IncreasedEvent(UpgradeType type);
    void IncreaseDialog_CloseEvent(UpgradeType type);
    void HideEnteredItem();

    Engine::Ref<LevelProgressBar> _levelProgress;
    Engine::Ref<Joystick> _moveJoystick;
    Engine::Ref<JoystickControlGuideView> _guideView;
    Engine::Ref<UpgradeView> _upgradeView;
    Engine::Ref<IncreaseDialog> _increaseDialog;
    Engine::Ref<CountdownBtnCapacity> _countdownBtnCapacity;
    Engine::Ref<CountdownBtnScale> _countdownBtnScale;
    Engine::Ref<Engine::Button> _settingBtn;
    Engine::Ref<IncreaseItemEntity> _enteredIncreaseItemEntity;  // the last boost item stepped on

    // While open.
    Engine::ScopedConnection _fingerDown;
    Engine::ScopedConnection _upgraderEnter, _upgraderExit;
    Engine::ScopedConnection _itemEnter, _itemExit;
    Engine::ScopedConnection _dialogIncreased, _dialogClosed;
};

}  // namespace KivGF
