#include "gameplay/Upgrader.h"

#include "ads/AdComponent.h"
#include "controller/Game.h"
#include "gameplay/PlayerEntity.h"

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
    if (_holdsPlayer) Leave();
}

void Upgrader::Leave() {
    _holdsPlayer = false;
    *Enter = false;
    UpgraderExitEvene->Invoke(*this);
}

}  // namespace KivGF
