/*
 * Computes upgrade values and prices from a level. Speed, scale and capacity grow in a straight
 * line from a base, while a price is a listed or computed cost multiplied by a power of 25. The
 * overloads without settings pass the current ones to those that do the arithmetic.
 */
#include "gameplay/Upgrade.h"

#include <cmath>

#include "base/setting/GameSetting.h"
#include "base/setting/GameSettingSo.h"

namespace KivGF {

float Upgrade::SpeedValue(int level) {
    return SpeedValue(GameSetting::Current(), level);
}

float Upgrade::SpeedValue(const GameSettingSo& s, int level) {
    // Level 0 gives the bare base; a base of 5 and a step of 0.5 give 6.5 at level 3.
    return s.BaseSpeedValue + s.TimesSpeedValue * static_cast<float>(level);
}

float Upgrade::ScaleValue(int level) {
    return ScaleValue(GameSetting::Current(), level);
}

float Upgrade::ScaleValue(const GameSettingSo& s, int level) {
    return s.BaseScaleValue + s.TimesScaleValue * static_cast<float>(level);
}

int Upgrade::CapacityValue(int level) {
    return CapacityValue(GameSetting::Current(), level);
}

int Upgrade::CapacityValue(const GameSettingSo& s, int level) {
    return s.BaseCapacityValue + level * s.TimesCapacityValue;
}

Decimal Upgrade::Price4Upgrade(int level, int sceneLevel) {
    return Price4Upgrade(GameSetting::Current(), level, sceneLevel);
}

Decimal Upgrade::Price4Upgrade(const GameSettingSo& s, int level, int sceneLevel) {
    // Signed, so that level - n is not computed in unsigned arithmetic.
    const int n = static_cast<int>(s.UpgradeFixedCosts.size());
    // Past the list: 100 for the first level beyond it, then 200, 300, ...
    const int cost =
        level >= 0 && level < n ? s.UpgradeFixedCosts[static_cast<size_t>(level)] : (level - n) * 100 + 100;
    // A cost of 200 at scene level 2 gives 200 * 625 = 125000.
    return Decimal(cost) * SceneMultiplier(sceneLevel);
}

Decimal Upgrade::SceneMultiplier(int sceneLevel) {
    // The power in double, then rounded to single precision, as the original float power did.
    const auto multiplier = static_cast<float>(std::pow(25.0, static_cast<double>(sceneLevel)));
    return Decimal::FromSingle(multiplier);
}

}  // namespace KivGF
