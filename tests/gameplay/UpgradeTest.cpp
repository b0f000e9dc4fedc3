// The upgrade formulas: values from levels, prices from the fixed cost list and the 25^level
// multiplier taken in single precision.
#include <gtest/gtest.h>

#include "base/setting/GameSettingSo.h"
#include "gameplay/Upgrade.h"

namespace {

using KivGF::Decimal;
using KivGF::GameSettingSo;
using KivGF::Upgrade;

// Checks the upgrade formulas as plain calculations on a settings object, with no world and no
// frames. The price table runs through one parameterised test, and the tests after it take the
// scene multiplier, the empty cost list and the default values one by one. Large prices are
// compared as text, so that each digit left by the rounding counts.
struct PriceCase {
    int level;
    int sceneLevel;
    const char* price;
};

// GoogleTest finds this by argument type and prints a case with it; otherwise a failure would show
// the raw bytes of the struct.
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << "level " << c.level << " scene " << c.sceneLevel;
}

class PriceWithTwoFixedCosts : public ::testing::TestWithParam<PriceCase> {};

// Levels 0 and 1 take the listed costs. From level 2 the base is 100 * (level - 2 + 1), so level 5
// gives 400, and scene level 1 makes that 400 * 25 = 10000.
TEST_P(PriceWithTwoFixedCosts, FixedCostsThenHundredStepsTimesTwentyFiveToTheSceneLevel) {
    GameSettingSo s;
    s.UpgradeFixedCosts = {50, 80};
    const auto c = GetParam();
    EXPECT_EQ(Upgrade::Price4Upgrade(s, c.level, c.sceneLevel).ToString(), c.price);
}

INSTANTIATE_TEST_SUITE_P(Upgrade, PriceWithTwoFixedCosts,
                         ::testing::Values(PriceCase{0, 0, "50"}, PriceCase{1, 0, "80"},
                                           PriceCase{2, 0, "100"}, PriceCase{5, 0, "400"},
                                           PriceCase{0, 1, "1250"}, PriceCase{1, 1, "2000"},
                                           PriceCase{2, 1, "2500"}, PriceCase{5, 1, "10000"},
                                           // 25^6 = 244140625 is no float: 244140624, kept to 7 digits
                                           PriceCase{0, 6, "12207030000"}, PriceCase{2, 6, "24414060000"}));

TEST(Upgrade, SceneMultiplierIsExactUpToFiveThenSingleTo7Digits) {
    // 25^5 = 9765625 still fits in seven digits. 25^6 = 244140625 becomes 244140600, and 25^7 =
    // 6103515625 rounds up to 6103516000.
    const char* expected[] = {"1", "25", "625", "15625", "390625", "9765625", "244140600", "6103516000"};
    for (int level = 0; level < 8; ++level)
        EXPECT_EQ(Upgrade::SceneMultiplier(level).ToString(), expected[level]) << "scene level " << level;
}

TEST(Upgrade, EmptyCostListStartsAtHundredAndSceneLevelTwoIs625Times) {
    const GameSettingSo s;
    EXPECT_EQ(Upgrade::Price4Upgrade(s, 0, 0), Decimal(100));
    // With no fixed costs the steps start at level 0, so level 3 is the fourth step: 4 * 100.
    EXPECT_EQ(Upgrade::Price4Upgrade(s, 3, 0), Decimal(400));
    for (int level : {0, 3, 7})
        EXPECT_EQ(Upgrade::Price4Upgrade(s, level, 2), Upgrade::Price4Upgrade(s, level, 0) * Decimal(625));
}

// The expected values fit a straight line per level: capacity 20 + 20 * level, speed 4 + 0.1 *
// level, scale 1 + 0.1 * level.
TEST(Upgrade, ValuesFromTheClassDefaults) {
    const GameSettingSo s;
    EXPECT_EQ(Upgrade::CapacityValue(s, 0), 20);
    EXPECT_EQ(Upgrade::CapacityValue(s, 3), 80);
    EXPECT_FLOAT_EQ(Upgrade::SpeedValue(s, 0), 4.f);
    EXPECT_FLOAT_EQ(Upgrade::SpeedValue(s, 10), 5.f);
    EXPECT_FLOAT_EQ(Upgrade::ScaleValue(s, 0), 1.f);
    EXPECT_FLOAT_EQ(Upgrade::ScaleValue(s, 5), 1.5f);
}

}  // namespace
