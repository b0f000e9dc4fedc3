#include "gameplay/Upgrade.h"

#include <cmath>

#include "base/setting/GameSetting.h"
#include "base/setting/GameSettingSo.h"

namespace KivGF {

float Upgrade::SpeedValue(int level) {
    const auto& s = GameSetting::Current();
    return s.BaseSpeedValue + s.TimesSpeedValue * static_cast<float>(level);
}

float Upgrade::ScaleValue(int level) {
    return ScaleValue(GameSetting::Current(), level);
}

float Upgrade::ScaleValue(const GameSettingSo& s, int level) {
    return s.BaseScaleValue + s.TimesScaleValue * static_cast<float>(level);
}

int Upgrade::CapacityValue(int level) {
    const auto& s = GameSetting::Current();
    return s.BaseCapacityValue + level * s.TimesCapacityValue;
}

Decimal Upgrade::Price4Upgrade(int level, int sceneLevel) {
    return Price4Upgrade(GameSetting::Current(), level, sceneLevel);
}

Decimal Upgrade::Price4Upgrade(const GameSettingSo& s, int level, int sceneLevel) {
    const int n = static_cast<int>(s.UpgradeFixedCosts.size());
    const int cost =
        level >= 0 && level < n ? s.UpgradeFixedCosts[static_cast<size_t>(level)] : (level - n) * 100 + 100;
    const float multiplier = std::pow(25.f, static_cast<float>(sceneLevel));
    return Decimal(cost) * Decimal::FromSingle(multiplier);
}

}  // namespace KivGF
