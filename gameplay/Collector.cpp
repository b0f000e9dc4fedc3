/*
 * The trigger callbacks raise and lower a flag, and while it is up Update takes one collection
 * from the player per interval and passes it to CollectedEvent.
 */
#include "gameplay/Collector.h"

#include "ads/AdComponent.h"
#include "controller/Game.h"
#include "gameplay/Collection.h"
#include "gameplay/PlayerEntity.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/time/Time.h"

namespace KivGF {

namespace {
const auto kCollector = Engine::RegisterComponent<Collector>("Collector");

// Looks up through the parents, so a collider on a child of the player counts too.
bool IsPlayerHole(const Engine::Collider& other) {
    return other.GetComponentInParent<PlayerEntity>() != nullptr;
}
}  // namespace

void Collector::OnTriggerEnter(Engine::Collider& other) {
    if (!IsPlayerHole(other)) return;
    _playerEnter = true;
    if (Game* game = Game::Instance(); game && game->CanShowAdInterstitial())
        AdComponent::Instance()->ShowInterstitial({}, "");
}

void Collector::OnTriggerExit(Engine::Collider& other) {
    if (!IsPlayerHole(other)) return;
    _playerEnter = false;
    // Refilled so that the next visit takes its first collection on the first Update.
    _intervalAddi = _interval;
}

void Collector::Update() {
    if (!_playerEnter) return;
    _intervalAddi += Engine::Time::deltaTime();
    if (_intervalAddi < _interval) return;
    // Starts from zero, dropping any excess, so a slow frame still takes only one.
    _intervalAddi = 0;
    PlayerEntity* player = Game::Instance() ? Game::Instance()->Player.Get() : nullptr;
    if (!player) return;
    if (Collection* collection = player->GetCollection()) CollectedEvent.Invoke(*collection);
}

}  // namespace KivGF
