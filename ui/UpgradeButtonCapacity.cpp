/*
 * Supplies the upgrade card with the capacity upgrade's level, price and effect, all through the
 * user component. The level shown and the price come from different counters, UICapacityLevel and
 * LogicCapacityLevel, so the price cannot be worked out from the number on the card.
 */
#include "ui/UpgradeButtonCapacity.h"

#include "gameplay/Upgrade.h"
#include "gameplay/UserComponent.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

namespace {
const auto kButton =
    Engine::RegisterComponent<UpgradeButtonCapacity>("UpgradeButtonCapacity").Base<UpgradeButton>();

constexpr int kChime = 102;  // UI sound: the coins

UserComponent& User() {
    return Framework::GameEntry::GetComponent<UserComponent>();
}
}  // namespace

int UpgradeButtonCapacity::GetLevel() {
    return User().Data().UICapacityLevel;
}

Decimal UpgradeButtonCapacity::GetPrice() {
    const UserData& data = User().Data();
    return Upgrade::Price4Upgrade(data.LogicCapacityLevel, data.LogicLevelId);
}

// The capacity has to be raised before this returns, as the card reads its level and price again
// right after.
void UpgradeButtonCapacity::OnUpgraded() {
    User().AddCapacity();
    Framework::GameEntry::Sound().PlayUISound(kChime);
}

}  // namespace KivGF
