#pragma once
// The upgrade formulas: an upgrade level to its value, and to the price of the next level. They read
// the tuning values of the game settings asset.
#include "base/util/Decimal.h"
#include "gameplay/UpgradeType.h"

namespace KivGF {

struct GameSettingSo;

class Upgrade {
public:
    static float SpeedValue(int upgradeLevelIndex);
    static float ScaleValue(int upgradeLevelIndex);
    static int CapacityValue(int upgradeLevelIndex);
    // The fixed cost of the level (or 100 per level past the list) times 25 to the scene level, the
    // power taken in single precision and kept to 7 significant digits.
    static Decimal Price4Upgrade(int upgradeLevelIndex, int sceneLevelIndex);
    static Decimal Price4Speed(int level, int sceneLevel) { return Price4Upgrade(level, sceneLevel); }
    static Decimal Price4Scale(int level, int sceneLevel) { return Price4Upgrade(level, sceneLevel); }
    static Decimal Price4Capacity(int level, int sceneLevel) { return Price4Upgrade(level, sceneLevel); }

    // The same, from given settings (for tests and tools).
    static float SpeedValue(const GameSettingSo& s, int level);
    static float ScaleValue(const GameSettingSo& s, int level);
    static int CapacityValue(const GameSettingSo& s, int level);
    static Decimal Price4Upgrade(const GameSettingSo& s, int level, int sceneLevel);
    // 25 to the scene level as the price multiplier: a single-precision power kept to 7 significant
    // digits, so scene level 6 gives 244140600, not 244140625.
    static Decimal SceneMultiplier(int sceneLevel);
};

}  // namespace KivGF
