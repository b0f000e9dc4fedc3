/*
 * Each switch writes a fixed value to the Game singleton, so off sets the neutral value and not
 * what stood there before; Game must exist when these run.
 */
#include "gameplay/BoostEffects.h"

#include "controller/Game.h"
#include "gameplay/UpgradeLevelChangedEvent.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

void BoostEffects::Capacity(bool on, const void* sender) {
    // Set before the event goes out, so its handlers find the new flag.
    Game::Instance()->CapacityNoLimit = on;
    auto e = Framework::ReferencePool::Acquire<UpgradeLevelChangedEvent>();
    e->UpgradeType = UpgradeType::Capacity;
    Framework::GameEntry::Event().Fire(sender, std::move(e));
}

void BoostEffects::Scale(bool on) {
    Game::Instance()->SetScaleIncrease(on ? kScaleIncrease : 1.f);
}

void BoostEffects::Sell(bool on) {
    Game::Instance()->SellIncrease = on ? SellIncrease() : Decimal(0);
}

}  // namespace KivGF
