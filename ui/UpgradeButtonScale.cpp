/*
 * Backs the scale card with the user record: level and price are read afresh at each call, and an
 * upgrade is applied through UserComponent before its chime plays.
 */
#include "ui/UpgradeButtonScale.h"

#include "gameplay/Upgrade.h"
#include "gameplay/UserComponent.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

namespace {
const auto kButton =
    Engine::RegisterComponent<UpgradeButtonScale>("UpgradeButtonScale").Base<UpgradeButton>();

constexpr int kChime = 103;  // UI sound: the growing chime

UserComponent& User() {
    return Framework::GameEntry::GetComponent<UserComponent>();
}
}  // namespace

int UpgradeButtonScale::GetLevel() {
    return User().Data().UIScaleLevel;
}

// Priced from LogicScaleLevel, while GetLevel returns UIScaleLevel, so the shown level alone does
// not determine the price.
Decimal UpgradeButtonScale::GetPrice() {
    const UserData& data = User().Data();
    return Upgrade::Price4Upgrade(data.LogicScaleLevel, data.LogicLevelId);
}

void UpgradeButtonScale::OnUpgraded() {
    User().AddScale();
    Framework::GameEntry::Sound().PlayUISound(kChime);
}

}  // namespace KivGF
