// Money arithmetic: exact results keep their scale, results that do not fit round half to even, and
// overflow holds at the end of the range with an error instead of throwing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/util/Decimal.h"
#include "platform/engine/io/Log.h"

namespace {

using KivGF::Decimal;
using Uint128 = Decimal::Uint128;

// Pins down the decimal type by tables of input and expected text: arithmetic, rounding,
// conversions and behaviour at the ends of the range. A value is a coefficient of at most 96 bits
// with a scale of 0 to 28, and most edge cases come from one of these two limits. Expected results
// are compared as text because equality ignores the scale and would let 2.5 pass for 2.50. The
// overflow tests also capture the log, since an operation that does not fit reports an error and
// returns a usable value.
const std::string kMax = "79228162514264337593543950335";  // 2^96 − 1

Decimal D(const std::string& text) {
    Decimal d;
    // A text that does not parse marks the test as failed but does not stop it; the caller goes on
    // with whatever `d` holds.
    EXPECT_TRUE(Decimal::TryParse(text, d)) << "not a decimal: " << text;
    return d;
}

struct BinaryCase {
    std::string a;
    char op;
    std::string b;
    std::string expected;
};

Decimal Apply(const Decimal& a, char op, const Decimal& b) {
    switch (op) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        // Any character other than the three above divides, so a mistyped operator in a table
        // shows up as a wrong quotient.
        default:
            return a / b;
    }
}

void ExpectTable(const std::vector<BinaryCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " " + c.op + " " + c.b);
        EXPECT_EQ(Apply(D(c.a), c.op, D(c.b)).ToString(), c.expected);
    }
}

// The result takes the larger of the two scales even when digits cancel: 1.5 - 1.5 is 0.0, not 0.
// Where both scales are 0, as in the sum of the two extremes, the zero has no decimals.
TEST(DecimalArithmeticTest, SumsAreExactAndKeepTheLargerScale) {
    ExpectTable({
        {"1.50", '+', "1", "2.50"},
        {"0.1", '+', "0.2", "0.3"},
        {"1.5", '-', "1.5", "0.0"},
        {"-2", '+', "0.5", "-1.5"},
        {"0.5", '-', "2", "-1.5"},
        {"-0.25", '-', "-0.25", "0.00"},
        {"25", '+', "0.2", "25.2"},
        {kMax, '-', "1", "79228162514264337593543950334"},
        {"-" + kMax, '+', kMax, "0"},
        {"1", '+', "0.0000000000000000000000000001", "1.0000000000000000000000000001"},
    });
}

// At scale 28 the number 10 would need the coefficient 10^29, above the limit of about 7.9 *
// 10^28, so the sum drops to scale 27. An exact half then goes to the even neighbour: a tail of 05
// becomes 0 and 15 becomes 2, while 14 and 16 simply go to the nearer digit.
TEST(DecimalArithmeticTest, SumsThatDoNotFitRoundHalfToEvenAtTheLastDigit) {
    // 10 + 0.0000000000000000000000000005 needs 30 digits: the last one goes, half to even.
    ExpectTable({
        {"10", '+', "0.0000000000000000000000000005", "10.000000000000000000000000000"},
        {"10", '+', "0.0000000000000000000000000015", "10.000000000000000000000000002"},
        {"10", '+', "0.0000000000000000000000000014", "10.000000000000000000000000001"},
        {"10", '+', "0.0000000000000000000000000016", "10.000000000000000000000000002"},
        // 9.9999999999999999999999999995 has 29 nines before its 5: one digit too many.
        {"10", '-', "0.0000000000000000000000000005", "10.000000000000000000000000000"},
        {"10", '-', "0.0000000000000000000000000015", "9.999999999999999999999999998"},
        {"-10", '-', "0.0000000000000000000000000025", "-10.000000000000000000000000002"},
        {kMax, '+', "0.4", kMax},
        {kMax, '+', "0.49999999999999999999", kMax},
    });
}

// Coefficients multiply and scales add: 1.5 * 2.0 is 15 * 20 = 300 at scale 2, written 3.00. A
// zero factor keeps the summed scale as well, so 0.5 * 0 is 0.0. The last row is 2^64 * (2^32 -
// 1), which uses the top bits of the 96 and still fits exactly.
TEST(DecimalArithmeticTest, ProductsAreExactAndAddTheScales) {
    ExpectTable({
        {"1.5", '*', "2.0", "3.00"},
        {"0.2", '*', "25", "5.0"},
        {"1.1", '*', "1.1", "1.21"},
        {"-3", '*', "0.5", "-1.5"},
        {"-3", '*', "-0.5", "1.5"},
        {"0", '*', "-5", "0"},
        {"0.5", '*', "0", "0.0"},
        {"100", '*', "244140600", "24414060000"},
        {"4294967296", '*', "4294967296", "18446744073709551616"},
        {"18446744073709551616", '*', "4294967295", "79228162495817593519834398720"},
    });
}

// In units of 10^-28 the first three products are 0.5, 1.5 and 2.5. All are exact halves, so they
// go to the even values 0, 2 and 2. The last row is 1 + 2 * 10^-28 + 10^-56, whose final term is
// far below half a unit.
TEST(DecimalArithmeticTest, ProductsBeyondScale28OrNinetySixBitsRoundHalfToEven) {
    ExpectTable({
        // 5 × 10^-29 and 1.5 × 10^-28: scale 29 is one too many.
        {"0.00000000000005", '*', "0.000000000000001", "0.0000000000000000000000000000"},
        {"0.00000000000015", '*', "0.000000000000001", "0.0000000000000000000000000002"},
        {"0.00000000000025", '*', "0.000000000000001", "0.0000000000000000000000000002"},
        {"0.0000000000000000000000000001", '*', "0.0000000000000000000000000001",
         "0.0000000000000000000000000000"},
        // 9.9999999999999999999999999999 has 29 nines and does not fit: it rounds up to 10.
        {"3.3333333333333333333333333333", '*', "3", "10.000000000000000000000000000"},
        {"1.0000000000000000000000000001", '*', "1.0000000000000000000000000001",
         "1.0000000000000000000000000002"},
    });
}

// An exact quotient starts from the difference of the scales and grows only as needed: 1.00 / 2
// stays at two decimals, 1 / 8 grows to three. An endless one runs until the scale or the
// coefficient is full. 10 / 3 gets 28 decimals, but 100 / 3 stops at 27, as one more would need a
// coefficient of 3.3 * 10^29.
TEST(DecimalArithmeticTest, QuotientsAreExactAtTheSmallestScaleOrAsLongAsTheyFit) {
    ExpectTable({
        {"1", '/', "8", "0.125"},
        {"1.00", '/', "2", "0.50"},
        {"10", '/', "4", "2.5"},
        {"6", '/', "1.5", "4"},
        {"100", '/', "0.5", "200"},
        {"-1", '/', "4", "-0.25"},
        {"7", '/', "-7", "-1"},
        {"0", '/', "3", "0"},
        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"10", '/', "3", "3.3333333333333333333333333333"},
        {"100", '/', "3", "33.333333333333333333333333333"},
        {kMax, '/', "2", "39614081257132168796771975168"},  // ...167.5, odd, rounds up
        {kMax, '/', "10", "7922816251426433759354395033.5"},
        {"1", '/', kMax, "0"},  // rounds to nothing
        // 0.24999999999999999999999999999375 rounds to 0.2500000000000000000000000000, written 0.25
        {"1", '/', "4.0000000000000000000000000001", "0.25"},
        {"-1.000", '/', "4.0000000000000000000000000001", "-0.25"},
    });
}

TEST(DecimalArithmeticTest, ComparisonIsByValueWhateverTheScale) {
    EXPECT_EQ(D("1.5"), D("1.50"));
    EXPECT_EQ(D("0"), D("-0.000"));
    EXPECT_LT(D("-2"), D("-1.5"));
    EXPECT_LT(D("-0.0000000000000000000000000001"), D("0"));
    EXPECT_GT(D("0.3"), D("0.2999999999999999999999999999"));
    EXPECT_LT(Decimal::MinValue(), Decimal::MaxValue());
    EXPECT_GE(D("100"), 100);
    // The right side has the coefficient 2^96 - 1 at scale 1, the largest there is, so the
    // comparison has to be right with no room left to scale up.
    EXPECT_LT(D("7922816251426433759354395033.4"), D("7922816251426433759354395033.5"));
}

// Zero carries no sign but does keep its scale, so negating 0.00 gives 0.00.
TEST(DecimalArithmeticTest, NegationNeverLeavesANegativeZero) {
    EXPECT_EQ((-D("0.00")).ToString(), "0.00");
    EXPECT_FALSE((-D("0")).IsNegative());
    EXPECT_EQ((-D("1.50")).ToString(), "-1.50");
    EXPECT_EQ(Decimal::Abs(D("-2.5")).ToString(), "2.5");
}

TEST(DecimalArithmeticTest, TheSaleLabelAmountIsTheFlooredBoostedPrice) {
    // floor(price × (boost + 1)) with the sell boost's 0.2, coefficient 2 at scale 1.
    const Decimal boost = Decimal::FromParts(false, 2, 1);
    EXPECT_EQ(boost.ToString(), "0.2");
    // 0.2 + 1 is 1.2, and 7 * 1.2 is exactly 8.4, so the floor is 8. Exact decimals matter here: a
    // binary error just below a whole number would make the floor lose one.
    EXPECT_EQ((Decimal(7) * (boost + 1)).ToString(), "8.4");
    EXPECT_EQ(Decimal::Floor(Decimal(7) * (boost + 1)).ToString(), "8");
    // A default Decimal is zero, so this row is the case without a boost: the price of 5 comes
    // back unchanged.
    EXPECT_EQ(Decimal::Floor(Decimal(5) * (Decimal() + 1)).ToString(), "5");
}

// ---------------------------------------------------------------------------------------------------

struct RoundCase {
    std::string value;
    std::string round, floor, ceiling, truncate;
};

// -2.5 separates most of the modes: Round goes to the even -2, Floor down to -3, Ceiling and
// Truncate to -2. Results have scale 0, so -1.0 becomes -1, and a negative value that rounds to
// zero loses its sign.
TEST(DecimalRoundingTest, WholeNumberRoundingTable) {
    const std::vector<RoundCase> cases = {
        // value      Round  Floor  Ceiling Truncate
        {"2.5", "2", "2", "3", "2"},
        {"3.5", "4", "3", "4", "3"},
        {"-2.5", "-2", "-3", "-2", "-2"},
        {"2.51", "3", "2", "3", "2"},
        {"2.49999999999999999999999999", "2", "2", "3", "2"},
        {"1.50", "2", "1", "2", "1"},
        {"-1.0", "-1", "-1", "-1", "-1"},
        {"0.5", "0", "0", "1", "0"},
        {"-0.5", "0", "-1", "0", "0"},
        {"7", "7", "7", "7", "7"},
        {"-0.0000000000000000000000000001", "0", "-1", "0", "0"},
        {kMax, kMax, kMax, kMax, kMax},
        {"7922816251426433759354395033.5", "7922816251426433759354395034", "7922816251426433759354395033",
         "7922816251426433759354395034", "7922816251426433759354395033"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const Decimal d = D(c.value);
        EXPECT_EQ(Decimal::Round(d).ToString(), c.round);
        EXPECT_EQ(Decimal::Floor(d).ToString(), c.floor);
        EXPECT_EQ(Decimal::Ceiling(d).ToString(), c.ceiling);
        EXPECT_EQ(Decimal::Truncate(d).ToString(), c.truncate);
    }
}

// 1.25 and 1.35 are exact halves and go to the even digits 2 and 4, while 1.251 lies above the
// half and goes up to 1.3. Asking for more decimals than there are changes nothing: 1.5 to three
// places stays 1.5. The last two rows repeat the tie with coefficients 28 digits long.
TEST(DecimalRoundingTest, RoundingToDecimalsIsHalfToEvenAndNeverAddsDigits) {
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"1.25", 1, "1.2"},
        {"1.35", 1, "1.4"},
        {"1.251", 1, "1.3"},
        {"-1.25", 1, "-1.2"},
        {"1.5", 3, "1.5"},
        {"1.005", 2, "1.00"},
        {"0." + std::string(26, '3') + "35", 27, "0." + std::string(26, '3') + "4"},
        {"0." + std::string(26, '3') + "25", 27, "0." + std::string(26, '3') + "2"},
    };
    for (const auto& [value, decimals, expected] : cases) {
        SCOPED_TRACE(value + " to " + std::to_string(decimals));
        EXPECT_EQ(Decimal::Round(D(value), decimals).ToString(), expected);
    }
}

// ---------------------------------------------------------------------------------------------------

TEST(DecimalConversionTest, IntegersAreExactAtScaleZero) {
    EXPECT_EQ(Decimal(0).ToString(), "0");
    EXPECT_EQ(Decimal(-5).ToString(), "-5");
    // The magnitude 2^63 has no positive int64_t, so negating the argument in its own type would
    // overflow.
    EXPECT_EQ(Decimal(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(std::numeric_limits<uint64_t>::max()).ToString(), "18446744073709551615");
    EXPECT_EQ(Decimal(1000000).Scale(), 0);
}

TEST(DecimalConversionTest, FloatsKeepSevenSignificantDigitsAndDoublesFifteen) {
    // Seven digits hide the binary error: 0.1f is really slightly more than 0.1. The price is that
    // longer numbers lose their tail; 123456789.f is stored as 123456792 and becomes 123456800.
    // Values too small for scale 28, such as 1e-30, become a plain 0.
    const std::vector<std::pair<float, std::string>> floats = {
        {0.1f, "0.1"},
        {0.2f, "0.2"},
        {0.3f, "0.3"},
        {1.0f, "1"},
        {1.5f, "1.5"},
        {-2.25f, "-2.25"},
        {1e10f, "10000000000"},
        {123456789.f, "123456800"},
        {9765625.f, "9765625"},
        {244140625.f, "244140600"},  // stored as 244140624, rounded to 7 digits
        {0.9999999f, "0.9999999"},
        {9999999.f, "9999999"},
        {1e-28f, "0.0000000000000000000000000001"},
        {1e-30f, "0"},
        {-0.0f, "0"},
    };
    for (const auto& [value, expected] : floats) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Decimal::FromSingle(value).ToString(), expected);
    }
    // Here 15 digits are kept, so 123456789012345678 ends in 346000. The scale limit then applies
    // as well: 4e-29 is under half of the smallest unit and gives 0, while 1.6e-28 rounds to two
    // units.
    const std::vector<std::pair<double, std::string>> doubles = {
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.125, "0.125"},
        {1e20, "100000000000000000000"},
        {123456789012345678.0, "123456789012346000"},
        {-1234.5678, "-1234.5678"},
        {std::nextafter(10.0, 0.0), "10"},  // 9.99999999999999822 rounds up to a 16th digit
        {4e-29, "0"},
        {1.6e-28, "0.0000000000000000000000000002"},
    };
    for (const auto& [value, expected] : doubles) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Decimal::FromDouble(value).ToString(), expected);
    }
}

TEST(DecimalConversionTest, UpgradeMultipliersAreExactPowersOf25UpToSceneLevel5) {
    // 25^5 is 9765625, just seven digits, so the conversion from float loses nothing up to here.
    // 25^6 is 244140625 with nine digits and becomes 244140600, which is why the product below the
    // loop ends in 4060000.
    for (int level = 0; level <= 5; ++level) {
        const float power = std::pow(25.f, static_cast<float>(level));
        EXPECT_EQ(Decimal::FromSingle(power),
                  Decimal(static_cast<int64_t>(std::llround(std::pow(25.0, level)))))
            << "scene level " << level;
    }
    EXPECT_EQ((Decimal(100) * Decimal::FromSingle(std::pow(25.f, 6.f))).ToString(), "24414060000");
}

TEST(DecimalConversionTest, ToBinaryAndToInt64) {
    EXPECT_EQ(D("0.2").ToDouble(), 0.2);
    EXPECT_EQ(D("-1.50").ToDouble(), -1.5);
    // A double has 53 bits of precision, so 2^96 - 1 rounds up to 2^96.
    EXPECT_EQ(D(kMax).ToDouble(), 79228162514264337593543950336.0);
    EXPECT_EQ(D("1234.5").ToSingle(), 1234.5f);
    EXPECT_EQ(D("0.1").ToSingle(), 0.1f);
    EXPECT_EQ(D("-1.9").ToInt64(), -1);
    // The fraction is cut off towards zero before the range counts, so .9 above the largest
    // int64_t still converts to that maximum.
    EXPECT_EQ(D("9223372036854775807.9").ToInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(D("-9223372036854775808").ToInt64(), std::numeric_limits<int64_t>::min());
}

TEST(DecimalConversionTest, FromPartsRoundsWhatDoesNotFit) {
    EXPECT_EQ(Decimal::FromParts(false, 2, 1).ToString(), "0.2");
    EXPECT_EQ(Decimal::FromParts(true, 150, 2).ToString(), "-1.50");
    EXPECT_EQ(Decimal::FromParts(true, 0, 3).ToString(), "0.000");
    // A negative scale multiplies: 25 * 10^2 is 2500, stored at scale 0.
    EXPECT_EQ(Decimal::FromParts(false, 25, -2).ToString(), "2500");
    // Scale 30 is two too many, so two digits go: 125 becomes 1.25 units and rounds to 1. The next
    // two rows are 1.5 and 2.5 units, exact halves that both go to 2.
    EXPECT_EQ(Decimal::FromParts(false, 125, 30).ToString(), "0.0000000000000000000000000001");
    EXPECT_EQ(Decimal::FromParts(false, 150, 30).ToString(), "0.0000000000000000000000000002");
    EXPECT_EQ(Decimal::FromParts(false, 250, 30).ToString(), "0.0000000000000000000000000002");
    // 7.92281625142643375935439503357: 28 digits at scale 28 would need 2^96, so one more digit goes.
    const Uint128 justOver = (((Uint128{1} << 96) - 1) * 10) + 7;
    // The coefficient ends in 3357. Dropping only the 7 would round up to 2^96, which does not
    // fit, so 57 is dropped; it is more than half, and 33 becomes 34 at scale 27.
    EXPECT_EQ(Decimal::FromParts(false, justOver, 29).ToString(), "7.922816251426433759354395034");
}

// ---------------------------------------------------------------------------------------------------

class DecimalOverflowTest : public ::testing::Test {
protected:
    // Capturing begins before the test body runs, so every operation in it is covered.
    Engine::LogCapture log;
};

TEST_F(DecimalOverflowTest, ResultsBeyondTheRangeHoldAtItsEndAndLogWhichOperation) {
    const Decimal max = Decimal::MaxValue(), min = Decimal::MinValue();
    EXPECT_EQ(max.ToString(), kMax);
    EXPECT_EQ(min.ToString(), "-" + kMax);
    struct Case {
        Decimal result;
        Decimal held;
        std::string operation;
    };
    // A braced list is evaluated from left to right, so the operations log in row order and
    // message i belongs to case i. An expression that logs an error of its own, or a reordered
    // check, would break that pairing.
    const std::vector<Case> cases = {
        {max + 1, max, "addition"},
        {max + D("0.5"), max, "addition"},  // ...335.5 rounds to the even ...336
        {min - 1, min, "subtraction"},
        {max * 2, max, "multiplication"},
        {max * -2, min, "multiplication"},
        {D("10000000000000000") * D("10000000000000"), max, "multiplication"},
        {max / D("0.5"), max, "division"},
        {min / D("0.9999999999999999999999999999"), min, "division"},
        {Decimal::FromParts(false, Uint128{1} << 100, 0), max, "conversion"},
        {Decimal::FromParts(true, 1, -30), min, "conversion"},
        {Decimal::FromDouble(1e30), max, "conversion from double"},
        {Decimal::FromSingle(-INFINITY), min, "conversion from float"},
    };
    // This has to be an ASSERT: the loop below indexes the messages by case, and with too few of
    // them it would read past the end.
    ASSERT_EQ(log.Count("Decimal overflow"), static_cast<int>(cases.size()));
    const auto messages = log.Messages(Engine::LogLevel::Error);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].operation);
        EXPECT_EQ(cases[i].result.ToString(), cases[i].held.ToString());
        EXPECT_EQ(messages[i], "Decimal overflow in " + cases[i].operation + ": the result is held at " +
                                   cases[i].held.ToString());
    }
}

TEST_F(DecimalOverflowTest, AHeldResultIsAnOrdinaryValueAfterwards) {
    const Decimal held = Decimal::MaxValue() + 1;
    // The held value is the plain maximum and remembers no overflow. Taking 1 away gives ...334,
    // and halving it gives ...167.5, which goes to the even ...168.
    EXPECT_EQ((held - 1).ToString(), "79228162514264337593543950334");
    EXPECT_EQ((held / 2).ToString(), "39614081257132168796771975168");
}

TEST_F(DecimalOverflowTest, NearTheEdgeNothingOverflows) {
    // 0.4 is under half a unit, so the sum rounds back to the maximum and needs no error. With 0.5
    // it would be a tie that rounds up to 2^96 and overflows.
    EXPECT_EQ((Decimal::MaxValue() + D("0.4")).ToString(), kMax);
    EXPECT_EQ((Decimal::MaxValue() * 1).ToString(), kMax);
    EXPECT_EQ((Decimal::MaxValue() / 1).ToString(), kMax);
    EXPECT_EQ((Decimal::MinValue() + Decimal::MaxValue()).ToString(), "0");
    EXPECT_FALSE(log.Contains("Decimal overflow"));
}

TEST_F(DecimalOverflowTest, DivisionByZeroGivesZeroAndAnError) {
    // Nothing is thrown, so callers go on with 0, and the log entry is the sign that the divisor
    // was zero.
    EXPECT_EQ((D("5") / 0).ToString(), "0");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Decimal division by zero: 5 / 0 gives 0"));
}

TEST_F(DecimalOverflowTest, NotANumberGivesZeroAndAnError) {
    // Unlike the infinities, NaN has no sign or size that would pick an end of the range, so the
    // result is 0.
    EXPECT_EQ(Decimal::FromDouble(std::nan("")).ToString(), "0");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Decimal conversion from double of NaN: the result is 0"));
}

TEST_F(DecimalOverflowTest, Int64ConversionHoldsAtTheEndOfItsRange) {
    // 2^63 is one above the largest int64_t, and the next line is one below the smallest. Each
    // conversion logs once, hence the count of 2.
    EXPECT_EQ(D("9223372036854775808").ToInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(D("-9223372036854775809").ToInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(log.Count("Decimal overflow in conversion to Int64"), 2);
}

}  // namespace
