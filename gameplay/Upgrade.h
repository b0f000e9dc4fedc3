#pragma once
// The upgrade formulas: an upgrade level to its value, and to the price of the next level. They read
// the tuning values of the game settings asset.
#include "base/util/Decimal.h"

namespace KivGF {

struct GameSettingSo;

enum class UpgradeType { None = 0, Speed = 1, Scale = 2, Capacity = 3 };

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
    static float ScaleValue(const GameSettingSo& s, int level);
    static Decimal Price4Upgrade(const GameSettingSo& s, int level, int sceneLevel);
};

}  // namespace KivGF
