#pragma once
// The three arrows over the hole: to the sell point while the hole is full (and the whole indicator
// pulses), to the upgrade zone while the gold buys an upgrade and the hole is not in the zone, and to
// the first next-level item not yet swallowed once enough of the level is collected.
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/object/ScopedConnection.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/EventSubscription.h"
#include "platform/tween/Tweener.h"

namespace Engine {
class Transform;
}

namespace KivGF {

class Upgrader;

class PlayerIndicator : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> _sellIndicator;  // designer fields: the arrows
    Engine::Ref<Engine::Transform> _upgradeIndicator;
    Engine::Ref<Engine::Transform> _nextIndicator;

    void Init();
    void OnFull(bool full);

    bool IsFull() const { return _isFull; }
    bool CanUpgrade() const { return _canUpgrade; }
    bool GoNext() const { return _goNext; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnCollectEnough();
    void OnUserDataChanged(const void* sender, const Framework::GameEventArgs& e);
    void OnUpgraderMoved(Upgrader& zone);
    void RefreshUpgradeArrow();
    static void Show(Engine::Transform* arrow, bool visible);
    static void LookAt(Engine::Transform* arrow, const glm::vec3& target);

    bool _isFull = false;
    bool _canUpgrade = false;
    bool _goNext = false;
    Tween::Tweener _punchScale;
    bool _pulsing = false;
    // While enabled.
    Framework::EventSubscription _userDataChanged;
    Engine::ScopedConnection _upgraderEnter, _upgraderExit, _collectEnough;
};

}  // namespace KivGF
