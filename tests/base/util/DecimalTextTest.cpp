// The text of money: written exactly with "." and its scale, read back with "." or "," whatever the
// device's number format was when the text was saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/util/Decimal.h"
#include "platform/engine/io/Text.h"

namespace {

using KivGF::Decimal;

// Strings go through Decimal::TryParse and come back through ToString, and the result is compared
// with a literal, so parser and writer are checked against each other. Reread folds both steps
// into one string and turns a refused text into "(rejected)", which lets separators, rounding and
// range share the same kind of table. Tests that need the Decimal itself, for its scale or to see
// it left untouched, call TryParse directly. kMax is 2^96 - 1, the largest magnitude, and the edge
// cases are built by adding digits or a sign to it.
const std::string kMax = "79228162514264337593543950335";

std::string Reread(const std::string& text) {
    Decimal d;
    if (!Decimal::TryParse(text, d)) return "(rejected)";
    return d.ToString();
}

TEST(DecimalTextTest, WrittenTextReadsBackToTheSameTextAndValue) {
    // Each entry must already be in the written form, with a point, no plus sign and no spare
    // leading zeros, because the output is compared with the input itself.
    const std::vector<std::string> texts = {
        "0",
        "25",
        "0.2",
        "1.50",
        "-3.000",
        "0.0",
        "-0.25",
        "1234567.89",
        kMax,
        "-" + kMax,
        "0.0000000000000000000000000001",
        "7.9228162514264337593543950335",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        Decimal d;
        ASSERT_TRUE(Decimal::TryParse(text, d));
        EXPECT_EQ(d.ToString(), text);
        Decimal again;
        ASSERT_TRUE(Decimal::TryParse(d.ToString(), again));
        EXPECT_EQ(again, d);
        EXPECT_EQ(again.Scale(), d.Scale());
    }
}

TEST(DecimalTextTest, ACommaReadsAsTheDecimalSeparatorAndTheTextIsWrittenWithAPoint) {
    // A comma is no thousands separator: "1,000" is the value one at scale 3. A negative zero
    // loses its sign but keeps its scale, so "-0,00" gives "0.00".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1,50", "1.50"}, {" -0,25 ", "-0.25"}, {"1234,5", "1234.5"}, {"1,000", "1.000"},
        {"+7", "7"},      {".5", "0.5"},        {",5", "0.5"},        {"5.", "5"},
        {"-0", "0"},      {"-0,00", "0.00"},    {"007.10", "7.10"},   {"\t12\n", "12"},
    };
    for (const auto& [text, written] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Reread(text), written);
    }
}

TEST(DecimalTextTest, TextsThatAreNotDecimalsAreRejectedAndLeaveTheValueAlone) {
    const std::vector<std::string> texts = {"",      " ",   "-",     ".",   ",",    "1.2.3", "1,2.3",
                                            "1 000", "1e5", "1E+05", "abc", "0x10", "1_000", "--1",
                                            "1-",    "+-1", "NaN",   "∞",   "١٢"};
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        // 42 at scale 1 is 4.2. A nonzero start makes it visible if a failed parse clears or
        // partly fills d.
        Decimal d = Decimal::FromParts(false, 42, 1);
        EXPECT_FALSE(Decimal::TryParse(text, d));
        EXPECT_EQ(d.ToString(), "4.2");
    }
}

TEST(DecimalTextTest, DigitsBeyondWhatFitsRoundHalfToEven) {
    // The scale stops at 28, and a smaller scale is used when the digits don't fit.
    // 7.92281625142643375935439503355 is a tie at scale 28 whose even neighbour is 2^96, one too
    // many, so it is rounded at scale 27 instead, where ...033.55 becomes ...034.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // 29 decimals: the last goes
        {"0.12345678901234567890123456789", "0.1234567890123456789012345679"},
        {"1.00000000000000000000000000005", "1.0000000000000000000000000000"},
        {"1.00000000000000000000000000015", "1.0000000000000000000000000002"},
        {"1.000000000000000000000000000050001", "1.0000000000000000000000000001"},
        {"0.000000000000000000000000000049", "0.0000000000000000000000000000"},
        // 29 significant digits above 2^96 at scale 28
        {"7.92281625142643375935439503355", "7.922816251426433759354395034"},
        {kMax + ".4", kMax},
        {"0." + std::string(200, '0') + "1", "0.0000000000000000000000000000"},
    };
    for (const auto& [text, written] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Reread(text), written);
    }
}

TEST(DecimalTextTest, ADigitFarBehindAHalfStillRoundsUp) {
    // 5 × 10^-29 followed by 100 zeros and a 1: more than half of 10^-28, so it rounds up even though
    // the deciding digit lies beyond the digits kept while reading.
    const std::string half = "0." + std::string(28, '0') + "5";
    // An exact half goes to the even neighbour, here 0, and further zeros don't break the tie.
    EXPECT_EQ(Reread(half), "0.0000000000000000000000000000");
    EXPECT_EQ(Reread(half + std::string(100, '0')), "0.0000000000000000000000000000");
    EXPECT_EQ(Reread(half + std::string(100, '0') + "1"), "0.0000000000000000000000000001");
}

TEST(DecimalTextTest, LogAndMessageTextsShowTheExactTextWithItsScale) {
    Decimal d;
    ASSERT_TRUE(Decimal::TryParse("1,50", d));
    EXPECT_EQ(Engine::Text::Format("gold {0} + {1}", d, Decimal(25)), "gold 1.50 + 25");
    EXPECT_EQ(Engine::Text::Format("{0}", Decimal::FromParts(false, 2, 1)), "0.2");
}

TEST(DecimalTextTest, TextsBeyondTheRangeAreRejected) {
    // kMax + ".5" is a tie whose even neighbour is 2^96, and there is no scale left to give up.
    // With ".4" the same number rounds down to kMax and is accepted.
    for (const std::string& text : {std::string("79228162514264337593543950336"), kMax + ".5",
                                    "-" + kMax + "9", "1" + std::string(100, '0')}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Reread(text), "(rejected)");
    }
}

}  // namespace
