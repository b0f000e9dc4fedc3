/*
 * Backs the speed card with the user record, keeping no copy of level or price here; an upgrade
 * goes through UserComponent first, then the sound plays.
 */
#include "ui/UpgradeButtonSpeed.h"

#include "gameplay/Upgrade.h"
#include "gameplay/UserComponent.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

namespace {
const auto kButton =
    Engine::RegisterComponent<UpgradeButtonSpeed>("UpgradeButtonSpeed").Base<UpgradeButton>();

constexpr int kChime = 102;  // UI sound: the coins

UserComponent& User() {
    return Framework::GameEntry::GetComponent<UserComponent>();
}
}  // namespace

int UpgradeButtonSpeed::GetLevel() {
    return User().Data().UISpeedLevel;
}

// The level that sets the price is LogicSpeedLevel, a separate field from the UISpeedLevel that
// GetLevel returns.
Decimal UpgradeButtonSpeed::GetPrice() {
    const UserData& data = User().Data();
    return Upgrade::Price4Upgrade(data.LogicSpeedLevel, data.LogicLevelId);
}

void UpgradeButtonSpeed::OnUpgraded() {
    User().AddSpeed();
    Framework::GameEntry::Sound().PlayUISound(kChime);
}

}  // namespace KivGF
