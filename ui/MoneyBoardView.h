#pragma once
// The gold counter at the top right of the home form: the player's gold in short form ("1.2K"), which
// punches when the amount changes. Tapping it five times adds a million gold (a tester's shortcut; the
// count starts again whenever the board is switched on).
#include "base/util/Decimal.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Object.h"
#include "platform/framework/EventSubscription.h"
#include "platform/tween/Tweener.h"

namespace Engine {
class Transform;
class UIText;
}  // namespace Engine

namespace KivGF {

class MoneyBoardView : public Engine::Component {
public:
    static constexpr int kTapsForGift = 5;
    static constexpr int kGift = 1000000;  // gold

    void SetUserCount();
    void OnClick();
    int ClickTimes() const { return _clickTimes; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UserDataChangedHandler(const void* sender, const Framework::GameEventArgs& e);

    Engine::Ref<Engine::Transform> _transform;
    Engine::Ref<Engine::UIText> _counter;  // the first text in the children
    Decimal _oldCount;                     // the gold shown
    Tween::Tweener _scaleTweener;          // made on the first change and kept for every later one
    int _clickTimes = 0;
    Framework::EventSubscription _userDataChanged;  // while enabled
};

}  // namespace KivGF
