/*
 * Moves a boost item's visual through drop, bob and fly-away tweens, and raises events as the
 * player's hole steps on and off. Each item counts the player's colliders touching it, while
 * _entered and _holder are shared by the whole class; an enter event is raised only when no item
 * holds the player. OnShow resets the item's own state, so an item can be shown again after
 * OnHide.
 */
#include "gameplay/IncreaseItemEntity.h"

#include "gameplay/EntityData.h"
#include "gameplay/PlayerEntity.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/Collider.h"
#include "platform/framework/GameEntry.h"
#include "platform/tween/Tween.h"

namespace KivGF {

Engine::ProcessWide<IncreaseItemEntity::Handler> IncreaseItemEntity::PlayerEnterEvent;
Engine::ProcessWide<IncreaseItemEntity::Handler> IncreaseItemEntity::PlayerExitEvent;
Engine::ProcessWide<bool> IncreaseItemEntity::_entered{false};
Engine::ProcessWide<Engine::Ref<IncreaseItemEntity>> IncreaseItemEntity::_holder;

namespace {
bool IsPlayer(Engine::Collider& other) {
    // Inactive ones included: a hole being hidden still tells its exit.
    return other.GetComponentInParent<PlayerEntity>(true) != nullptr;
}
}  // namespace

void IncreaseItemEntity::OnInit(const Framework::UserDataPtr& userData) {
    Entity::OnInit(userData);
    _animTransform = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    if (!_animTransform)
        Engine::Log::Error("The boost item '{0}' has no visual (a first child); it shows without moving.",
                           EntityAssetName());
}

void IncreaseItemEntity::OnShow(const Framework::UserDataPtr& userData) {
    Entity::OnShow(userData);
    BindToCurrentLevel();  // an item nobody took goes with its level
    _hide = false;
    _playerColliders = 0;
    Engine::Transform* visual = _animTransform.Get();
    if (!visual) return;
    // Stops any earlier move before the height is reset, since two tweens writing the same local y
    // would fight.
    Tween::Kill(visual);
    glm::vec3 p = visual->localPosition();
    p.y = kDropFromHeight;
    visual->SetLocalPosition(p);
    Tween::DOLocalMoveY(visual, kRestHeight, kDropSeconds).SetLink(this).OnComplete([this] { Bob(); });
}

void IncreaseItemEntity::Bob() {
    // Endless yoyo between 0.5 and 1.5, half a second each way; it runs until Hide or OnHide kills
    // it.
    if (Engine::Transform* visual = _animTransform.Get())
        Tween::DOLocalMoveY(visual, kBobHeight, kBobSeconds)
            .SetLoops(-1, Tween::LoopType::Yoyo)
            .SetLink(this);
}

void IncreaseItemEntity::Hide() {
    if (!Available()) return;
    _hide = true;
    // Released at the start of the flight, not at its end, so another item can take the player
    // during that second.
    LetGoOfPlayer();
    Engine::Transform* visual = _animTransform.Get();
    if (!visual) {
        Framework::GameEntry::Entity().HideEntity(*this);
        return;
    }
    // The bob never completes by itself, so it must be killed before the fly-away takes over the
    // height.
    Tween::Kill(visual);
    Tween::DOLocalMoveY(visual, kFlyAwayHeight, kFlyAwaySeconds).SetLink(this).OnComplete([this] {
        // Checked again because the item may have been hidden some other way during the flight.
        if (Available()) Framework::GameEntry::Entity().HideEntity(*this);
    });
}

void IncreaseItemEntity::OnHide(bool isShutdown, const Framework::UserDataPtr& userData) {
    LetGoOfPlayer();
    _playerColliders = 0;  // a hidden item's trigger hears no exits
    if (Engine::Transform* visual = _animTransform.Get()) Tween::Kill(visual);
    Entity::OnHide(isShutdown, userData);
}

void IncreaseItemEntity::LetGoOfPlayer() {
    // An item that is not the holder must leave the shared state alone, or hiding it would break
    // another item's hold.
    if (_holder->Get() != this) return;
    *_entered = false;
    *_holder = nullptr;
}

void IncreaseItemEntity::OnTriggerEnter(Engine::Collider& other) {
    // Only the first of the player's colliders counts as stepping on: with two, the count goes 0
    // to 1 and passes, then 1 to 2 and returns. The count rises even when the checks below refuse
    // the player, so that exits still match.
    if (!IsPlayer(other) || _playerColliders++ > 0) return;
    if (_hide || *_entered) return;
    PlayerEnterEvent->Invoke(*this);
    // A listener may have sent the item away already; a leaving item holds nobody.
    if (_hide) return;
    *_entered = true;
    *_holder = this;
}

void IncreaseItemEntity::OnTriggerExit(Engine::Collider& other) {
    // Only the last collider out counts as stepping off. The test for zero keeps an exit without a
    // counted entry from taking the count below zero.
    if (!IsPlayer(other) || _playerColliders == 0 || --_playerColliders > 0) return;
    if (_hide) return;
    PlayerExitEvent->Invoke(*this);
    *_entered = false;
    *_holder = nullptr;
}

}  // namespace KivGF
