/*
 * Shows the player's gold and follows it through the user-data event while enabled. The amount
 * last written is kept, so the handler can tell a change of gold from other changes of user data.
 * The subscription ends on disabling, while the punch tween is kept until the board is destroyed.
 */
#include "ui/MoneyBoardView.h"

#include "base/util/MathUtil.h"
#include "gameplay/UserComponent.h"
#include "gameplay/UserDataChangedEvent.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UIText.h"
#include "platform/framework/GameEntry.h"
#include "platform/tween/Tween.h"

namespace KivGF {

namespace {
const auto kMoneyBoardView = Engine::RegisterComponent<MoneyBoardView>("MoneyBoardView");

constexpr float kPunch = 0.2f;
constexpr float kPunchSeconds = 0.1f;

UserComponent& User() {
    return Framework::GameEntry::GetComponent<UserComponent>();
}
}  // namespace

void MoneyBoardView::Awake() {
    _transform = &transform();
    _counter = GetComponentInChildren<Engine::UIText>(true);
    if (auto* button = GetComponentInChildren<Engine::Button>(true))
        button->onClick.Add({this, &MoneyBoardView::OnClick});
}

void MoneyBoardView::OnEnable() {
    _clickTimes = 0;
    // The board hears no events while disabled, so the gold is read afresh here, without a punch.
    SetUserCount();
    _userDataChanged = Framework::EventSubscription(UserDataChangedEvent::EventId,
                                                    {this, &MoneyBoardView::UserDataChangedHandler});
}

void MoneyBoardView::OnDisable() {
    _userDataChanged.Reset();
}

void MoneyBoardView::OnDestroy() {
    // The tween does not kill itself when it finishes, so it is ended here, before its target goes
    // away.
    _scaleTweener.Kill();
}

void MoneyBoardView::SetUserCount() {
    _oldCount = User().GetGold();
    if (Engine::UIText* counter = _counter.Get()) counter->text = MathUtil::FormatCurrency(_oldCount, 1);
}

void MoneyBoardView::UserDataChangedHandler(const void*, const Framework::GameEventArgs&) {
    // This comparison must come before SetUserCount, which overwrites the old amount.
    if (User().GetGold() == _oldCount) return;
    SetUserCount();
    Engine::Transform* target = _transform.Get();
    if (!target) return;
    // With auto-kill off, a finished tween can be replayed. A change during a running punch
    // restarts that same tween, so two punches never add up on the scale.
    if (!_scaleTweener.IsActive())
        _scaleTweener =
            Tween::DOPunchScale(target, {kPunch, kPunch, kPunch}, kPunchSeconds, 1, 1).SetAutoKill(false);
    else
        _scaleTweener.Restart();
}

void MoneyBoardView::OnClick() {
    // The count rises before the test and is not reset by a gift, so taps 5, 10 and 15 each pay.
    if (++_clickTimes % kTapsForGift == 0) User().AddGold(Decimal(kGift));
}

}  // namespace KivGF
