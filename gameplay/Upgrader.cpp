#include "gameplay/Upgrader.h"

#include "ads/AdComponent.h"
#include "controller/Game.h"
#include "gameplay/PlayerEntity.h"
#include "platform/engine/World.h"

namespace KivGF {

Engine::ProcessWide<Upgrader::Handler> Upgrader::UpgraderEnterEvent;
Engine::ProcessWide<Upgrader::Handler> Upgrader::UpgraderExitEvene;
Engine::ProcessWide<bool> Upgrader::Enter{false};

namespace {
bool IsPlayer(Engine::Collider& other) {
    // Inactive ones included: a hole being hidden still tells its exit.
    return other.GetComponentInParent<PlayerEntity>(true) != nullptr;
}
}  // namespace

void Upgrader::OnTriggerEnter(Engine::Collider& other) {
    if (!IsPlayer(other)) return;
    _holdsPlayer = true;
    *Enter = true;
    UpgraderEnterEvent->Invoke(*this);
    if (Game::Instance()->CanShowAdInterstitial())
        AdComponent::Instance()->ShowInterstitial(std::nullopt, "");
}

void Upgrader::OnTriggerExit(Engine::Collider& other) {
    if (IsPlayer(other)) Leave();
}

void Upgrader::OnDisable() {
    if (!_holdsPlayer) return;
    // While the world ends nobody is told: the listeners may be gone already.
    if (Engine::World::Current().isQuitting()) {
        _holdsPlayer = false;
        *Enter = false;
        return;
    }
    Leave();
}

void Upgrader::Leave() {
    _holdsPlayer = false;
    *Enter = false;
    UpgraderExitEvene->Invoke(*this);
}

}  // namespace KivGF
