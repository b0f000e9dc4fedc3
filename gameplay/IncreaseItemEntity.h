#pragma once
// A boost item: it drops where a special collection went down, bobs over the ground, and offers its
// boost while the player's hole stands on it (the home form listens to the two class-wide events and
// slides up the boost dialog). Hide() sends it flying up and away, then hides it.
//
// One item holds the player at a time: a second item stepped on meanwhile raises nothing. The item
// that holds the player lets go of it when it starts leaving or is hidden, since a collider that goes
// hears no exit; otherwise every later item would ignore the player.
#include "gameplay/Entity.h"
#include "gameplay/UpgradeType.h"
#include "platform/engine/object/Delegate.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/object/ProcessWide.h"

namespace Engine {
class Collider;
class Transform;
}  // namespace Engine

namespace KivGF {

class IncreaseItemEntity : public Entity {
public:
    using Handler = Engine::MulticastDelegate<IncreaseItemEntity&>;

    static Engine::ProcessWide<Handler> PlayerEnterEvent;
    static Engine::ProcessWide<Handler> PlayerExitEvent;
    // True while the player's hole is on some boost item.
    static bool Entered() { return *_entered; }

    // Local heights of the visual (metres) and the times of its moves (seconds).
    static constexpr float kDropFromHeight = 10;
    static constexpr float kRestHeight = 0.5f;
    static constexpr float kBobHeight = 1.5f;
    static constexpr float kDropSeconds = 1;
    static constexpr float kBobSeconds = 0.5f;
    static constexpr float kFlyAwayHeight = 30;
    static constexpr float kFlyAwaySeconds = 1;

    // Flies the visual away, then hides the item through the entity service.
    void Hide();
    bool Leaving() const { return _hide; }
    // The floating visual: the object's first child.
    Engine::Transform* AnimTransform() const { return _animTransform.Get(); }
    virtual void OnDoIncrease() {}

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    KivGF::UpgradeType UpgradeType = KivGF::UpgradeType::None;  // the boost it offers; set by the kind

protected:
    void OnInit(const Framework::UserDataPtr& userData) override;
    void OnShow(const Framework::UserDataPtr& userData) override;
    void OnHide(bool isShutdown, const Framework::UserDataPtr& userData) override;

    Engine::Ref<Engine::Transform> _animTransform;
    bool _hide = false;

private:
    void Bob();
    void LetGoOfPlayer();

    static Engine::ProcessWide<bool> _entered;
    static Engine::ProcessWide<Engine::Ref<IncreaseItemEntity>> _holder;  // the item that set _entered
};

}  // namespace KivGF
