// The currency text on every gold label, and the small numeric helpers beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "base/util/MathUtil.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"

namespace {

using KivGF::Decimal;
using KivGF::MathUtil;

// Most helpers are checked with tables whose rows hold an input and its exact result, and
// SCOPED_TRACE names the row that failed. One currency table serves both the Decimal and the
// 64-bit form of FormatCurrency; D turns its texts into Decimals and reports a failed parse as a
// test failure, though it still returns a value. The random helpers are checked by their
// properties instead: range, repeatability and which elements move. Those tests build an
// Engine::World first, because its seed decides the draws.
Decimal D(const std::string& text) {
    Decimal d;
    EXPECT_TRUE(Decimal::TryParse(text, d)) << text;
    return d;
}

struct CurrencyCase {
    std::string amount;
    std::string text;
};

// The amount is divided by the unit's power of 1000 and then rounded with halves going up: 1250 is
// 1.25K and reads 1.3K, where rounding to even would give 1.2K. A zero decimal is dropped, so 1000
// reads 1K and not 1.0K.
const std::vector<CurrencyCase> kCurrencyTable = {
    {"0", "0"},
    {"5", "5"},
    {"999", "999"},
    {"1000", "1K"},
    {"1234", "1.2K"},
    {"1249", "1.2K"},
    {"1250", "1.3K"},
    {"15550", "15.6K"},
    {"999949", "999.9K"},
    {"999950", "1000K"},  // rounded after the unit is chosen: never 1M
    {"1000000", "1M"},
    {"15600000", "15.6M"},
    {"123456789", "123.5M"},
    {"1000000000", "1G"},
    {"1000000000000", "1T"},
    {"1000000000000000", "1P"},
    {"1000000000000000000", "1E"},
    {"1000000000000000000000", "1B"},
    {"-1250", "-1250"},  // a negative amount is never divided
    {"-5", "-5"},
};

TEST(MathUtilCurrencyTest, DecimalAmountsWithOneDigit) {
    for (const auto& c : kCurrencyTable) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(MathUtil::FormatCurrency(D(c.amount), 1), c.text);
    }
}

TEST(MathUtilCurrencyTest, IntegerAmountsFollowTheSameTable) {
    for (const auto& c : kCurrencyTable) {
        // 10^18 has 19 characters and still fits, since the largest int64_t is about 9.22 × 10^18.
        // The next row, 10^21, has 22, and std::stoll would throw on it.
        if (c.amount.size() > 19) continue;  // beyond the 64-bit range
        SCOPED_TRACE(c.amount);
        // std::stoll returns long long, which is a different type from int64_t on platforms where
        // that is long, so the cast settles which overload is called.
        EXPECT_EQ(MathUtil::FormatCurrency(static_cast<int64_t>(std::stoll(c.amount)), 1), c.text);
    }
}

TEST(MathUtilCurrencyTest, FractionsAndOtherDigitCounts) {
    EXPECT_EQ(MathUtil::FormatCurrency(D("1.50"), 1), "1.5");
    EXPECT_EQ(MathUtil::FormatCurrency(D("0.2"), 1), "0.2");
    // At one digit 0.04 rounds to 0.0, and the zero decimal is dropped as in the table.
    EXPECT_EQ(MathUtil::FormatCurrency(D("0.04"), 1), "0");
    // The digit count applies to the quotient, not to the amount: 1234 is 1.234K, which gives
    // 1.23K with two digits and 1K with none.
    EXPECT_EQ(MathUtil::FormatCurrency(D("1234"), 2), "1.23K");
    EXPECT_EQ(MathUtil::FormatCurrency(D("1234"), 0), "1K");
    EXPECT_EQ(MathUtil::FormatCurrency(D("15550"), 0), "16K");
}

TEST(MathUtilCurrencyTest, FromTenToThe24ThereIsNoUnitAndTheFullTextIsShown) {
    Engine::LogCapture log;
    EXPECT_EQ(MathUtil::FormatCurrency(D("999999999999999999999"), 1), "1B");
    EXPECT_FALSE(log.Contains("超出单位表中的最大单位"));
    EXPECT_EQ(MathUtil::FormatCurrency(D("1000000000000000000000000"), 1), "1000000000000000000000000");
    // Without a unit the digit count has no effect either: the Decimal's own text appears with its
    // full scale, here ".50".
    EXPECT_EQ(MathUtil::FormatCurrency(D("123456789012345678901234567.50"), 1),
              "123456789012345678901234567.50");
    EXPECT_EQ(MathUtil::FormatCurrency(Decimal::MaxValue(), 1), "79228162514264337593543950335");
    // One error for each of the three amounts from 10^24 up; the first call still found a unit and
    // logged nothing.
    EXPECT_EQ(log.Count("超出单位表中的最大单位"), 3);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "超出单位表中的最大单位"));
}

TEST(MathUtilCurrencyTest, TheUnitTableEndsWithB) {
    // Eight entries, one for each power of 1000 from 10^0 to 10^21, put the end of the table at
    // 10^24. Adding a unit moves that limit and changes the results of the test above.
    EXPECT_EQ(MathUtil::unitList.size(), 8u);
    EXPECT_EQ(MathUtil::unitList.front(), "");
    EXPECT_EQ(MathUtil::unitList.back(), "B");
}

// ---------------------------------------------------------------------------------------------------

TEST(MathUtilTest, RoundAddsHalfAndFloorsInSinglePrecision) {
    // Halves go towards positive infinity, not away from zero: -1.25 becomes floor(-12.5 + 0.5) /
    // 10 = -1.2, while -1.26 becomes floor(-12.1) / 10 = -1.3.
    const std::vector<std::tuple<float, int, float>> cases = {
        {1.25f, 1, 1.3f}, {1.249f, 1, 1.2f}, {-1.25f, 1, -1.2f}, {-1.26f, 1, -1.3f},
        {2.5f, 0, 3.f},   {-2.5f, 0, -2.f},  {0.125f, 2, 0.13f}, {999.95f, 1, 1000.f},
    };
    for (const auto& [value, digits, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_FLOAT_EQ(MathUtil::Round(value, digits), expected);
    }
    // Beyond the int range after scaling there is nothing to round: the value stays.
    EXPECT_EQ(MathUtil::Round(3e9f, 1), 3e9f);
    EXPECT_EQ(MathUtil::Round(-1e30f, 1), -1e30f);
    // NaN is not equal to itself, so EXPECT_EQ could not check this result.
    EXPECT_TRUE(std::isnan(MathUtil::Round(NAN, 1)));
}

TEST(MathUtilTest, DivToFloatFollowsTheFloatRules) {
    EXPECT_FLOAT_EQ(MathUtil::DivToFloat(1, 4), 0.25f);
    EXPECT_FLOAT_EQ(MathUtil::DivToFloat(7, 9), 7.f / 9.f);
    // The division is done in floating point, so a zero divisor gives infinity or NaN, where an
    // integer division would be undefined behaviour. Callers have to be ready for both.
    EXPECT_TRUE(std::isinf(MathUtil::DivToFloat(3, 0)));
    EXPECT_TRUE(std::isnan(MathUtil::DivToFloat(0, 0)));
    // The collected share of a level without collections.
    EXPECT_TRUE(std::isnan(1 - MathUtil::DivToFloat(0, 0)));
}

TEST(MathUtilTest, ConvertToKMGChoosesTheUnitByMagnitudeAndRoundsHalfToEven) {
    struct Case {
        double data;
        int places;
        double value;
        std::string unit;
    };
    // Ties go to the even neighbour, unlike in FormatCurrency: 2500 is 2.5K and gives 2, 3500
    // gives 4. The unit is fixed before rounding, so 999999999 gives 1000 M, and T is the last
    // unit, so 7.5e18 stays at 7500000 T.
    const std::vector<Case> cases = {
        {999, 1, 999, ""},  {-999.25, 1, -999.2, ""}, {1000, 1, 1, "K"},         {1250, 2, 1.25, "K"},
        {2500, 0, 2, "K"},  {3500, 0, 4, "K"},        {-1500000, 1, -1.5, "M"},  {999999999, 0, 1000, "M"},
        {2.5e9, 0, 2, "G"}, {1e12, 0, 1, "T"},        {7.5e18, 1, 7500000, "T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        // The "?" shows that the unit is really overwritten, also with the empty text for
        // magnitudes below 1000.
        std::string unit = "?";
        EXPECT_DOUBLE_EQ(MathUtil::ConvertToKMG(c.data, unit, c.places), c.value);
        EXPECT_EQ(unit, c.unit);
    }
}

TEST(MathUtilTest, LinearLoop01IsATriangleWaveAfterTheDelay) {
    // With interval and delay at 1 the value waits at 0 until t = 1, reaches 1 at t = 2, holds it
    // for the interval until t = 3 and is back at 0 at t = 4. With both at 0 it turns at once:
    // 1.25 is a quarter of the way down, 0.75.
    const std::vector<std::tuple<float, float, float, float>> cases = {
        // t, interval, delay, result
        {0.5f, 1, 1, 0},      {1, 1, 1, 0},         {1.5f, 1, 1, 0.5f},   {2, 1, 1, 1},
        {2.5f, 1, 1, 1},      {3, 1, 1, 1},         {3.5f, 1, 1, 0.5f},   {4, 1, 1, 0},
        {0.25f, 0, 0, 0.25f}, {1.25f, 0, 0, 0.75f}, {2.25f, 0, 0, 0.25f},
    };
    for (const auto& [t, interval, delay, expected] : cases) {
        SCOPED_TRACE(t);
        EXPECT_FLOAT_EQ(MathUtil::LinearLoop01(t, interval, delay), expected);
    }
}

// ---------------------------------------------------------------------------------------------------

class MathUtilRandomTest : public ::testing::Test {
protected:
    static Engine::WorldOptions Seeded(uint64_t seed) {
        Engine::WorldOptions o;
        o.seed = seed;
        return o;
    }
};

TEST_F(MathUtilRandomTest, IntsStayInTheHalfOpenRangeAndFloatsInTheirs) {
    Engine::World world;
    std::array<int, 2> seen{};
    for (int i = 0; i < 200; ++i) {
        const int pick = MathUtil::Random(0, 2);
        ASSERT_GE(pick, 0);
        ASSERT_LT(pick, 2);
        ++seen[static_cast<size_t>(pick)];
        const float f = MathUtil::Random(-2.f, 3.f);
        ASSERT_GE(f, -2.f);
        ASSERT_LE(f, 3.f);
    }
    // If both values are equally likely, the chance that 200 draws miss one of them is about
    // 2^-199, so this does not fail by luck.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    // An empty range gives back its lower bound.
    EXPECT_EQ(MathUtil::Random(5, 5), 5);
}

TEST_F(MathUtilRandomTest, TheSameSeedGivesTheSameDrawsAndTheEngineSourceIsApart) {
    // The draws come from whichever world is alive at the call. Each block below destroys its
    // world before the next is built, so every sequence starts afresh from its seed.
    auto draws = [] {
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(MathUtil::Random(0, 1000));
        return out;
    };
    std::vector<int> first, engineFirst;
    {
        Engine::World world(Seeded(7));
        first = draws();
    }
    {
        Engine::World world(Seeded(7));
        for (int i = 0; i < 50; ++i) Engine::Random::Range(0, 10);  // the engine's draws shift nothing
        EXPECT_EQ(draws(), first);
    }
    {
        Engine::World world(Seeded(8));
        // With twenty draws out of 1000 values, a chance match between two seeds is practically
        // ruled out.
        EXPECT_NE(draws(), first);
    }
}

TEST_F(MathUtilRandomTest, SortRandomMovesEveryElement) {
    Engine::World world;
    std::vector<int> two = {1, 2};
    MathUtil::SortRandom(two);
    // Two elements have just one arrangement that moves both, so the result is the same for any
    // seed.
    EXPECT_EQ(two, (std::vector<int>{2, 1}));
    for (int round = 0; round < 50; ++round) {
        std::vector<int> list(9);
        std::iota(list.begin(), list.end(), 0);
        MathUtil::SortRandom(list);
        // A single cycle: following i → list[i] from 0 visits all nine before coming back.
        int at = 0, steps = 0;
        // The list holds 0 to 8 once each, so the walk must return to 0. A shorter cycle such as 0
        // → 3 → 0 would stop after two steps, and an unmoved 0 after one.
        do {
            at = list[static_cast<size_t>(at)];
            ++steps;
        } while (at != 0);
        EXPECT_EQ(steps, 9);
    }
    std::array<int, 3> array = {1, 2, 3};
    MathUtil::SortRandom(array);
    // In a single cycle no element keeps its place, so the first can't be 1 whatever the seed.
    EXPECT_NE(array[0], 1);
    std::vector<int> none;
    MathUtil::SortRandom(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(MathUtilRandomTest, RandomArrKeepsTheElementsAndLeavesAnEmptyArrayAlone) {
    Engine::World world;
    std::vector<int> values(12);
    std::iota(values.begin(), values.end(), 0);
    std::vector<int>& same = MathUtil::RandomArr(values);
    // The container is shuffled in place and returned by reference, not copied.
    EXPECT_EQ(&same, &values);
    // Comparing a sorted copy shows that nothing was lost or doubled without asking for a certain
    // order.
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(12);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    std::vector<int> empty;
    EXPECT_TRUE(MathUtil::RandomArr(empty).empty());
}

TEST(MathUtilSwapTest, SwapExchangesTwoElements) {
    std::vector<std::string> list = {"a", "b", "c"};
    MathUtil::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
    // Equal indices must leave the element as it is.
    MathUtil::Swap(list, 1, 1);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
}

}  // namespace
