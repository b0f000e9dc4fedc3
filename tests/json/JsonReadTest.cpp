// The reader of outside JSON: texts past its limits or not JSON at all are refused with a reason and
// never throw; objects of very many members read in linear time and keep JSON's meaning of a repeated
// key; error texts are safe to print.
#include <gtest/gtest.h>

#include <string>

#include "platform/json/JsonText.h"

namespace {

std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonRead, HostileTextsAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::string text;
        Json::Limits limits;
        std::string reason;  // a part of the reason
    };
    const Case cases[] = {
        {"nested far past the limit", std::string(100000, '['), {}, "nested deeper than 64 levels"},
        {"one level past the limit", Nested(5), {1 << 20, 4}, "nested deeper than 4 levels"},
        {"a number no double holds", R"({"a":[1e999]})", {}, "number overflow parsing '1e999' at byte"},
        {"longer than allowed", "[" + std::string(100, ' ') + "]", {64, 8}, "102 bytes, more than the 64"},
        {"cut short", R"({"a":)", {}, "line 1, column 6: syntax error"},
        {"something after the value", "{} x", {}, "syntax error"},
        {"empty", "", {}, "unexpected end of input"},
        {"bytes that are not UTF-8 in a string", "[\"\xFF\xFE\"]", {}, "invalid string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value out = 5;
        std::string error;
        EXPECT_FALSE(Json::Read(c.text, out, error, c.limits));
        EXPECT_TRUE(out.is_discarded());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(Json::Printable(error, 1000), error) << "the reason prints as it is";
    }
}

TEST(JsonRead, TheDepthLimitItselfIsAllowedAndEveryDefaultUseIsBounded) {
    Json::Value out;
    std::string error;
    EXPECT_TRUE(Json::Read(Nested(4), out, error, {1 << 20, 4})) << error;
    EXPECT_TRUE(Json::Read("7", out, error, {1 << 20, 0}));
    EXPECT_TRUE(Json::Parse(Nested(64)).is_array());
    EXPECT_TRUE(Json::Parse(Nested(65)).is_discarded());
    EXPECT_TRUE(Json::Parse("[1e400]").is_discarded());
}

TEST(JsonRead, ManyMembersKeepTheirOrderAndARepeatedKeyKeepsItsFirstPlaceWithTheLastValue) {
    // 200 000 members: an insertion-ordered object that searched itself on every insert would take
    // minutes here.
    constexpr int kMembers = 200000;
    std::string text = "{";
    for (int i = 0; i < kMembers; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += R"("k7":"again","small":{"a":1,"b":2,"a":3}})";
    Json::Value out;
    std::string error;
    ASSERT_TRUE(Json::Read(text, out, error, {16 << 20, 8})) << error;
    ASSERT_EQ(out.size(), static_cast<size_t>(kMembers + 1));
    EXPECT_EQ(out.begin().key(), "k0");
    EXPECT_EQ(out["k199999"], 199999);
    EXPECT_EQ(out["k7"], "again");
    EXPECT_EQ(std::next(out.begin(), 7).key(), "k7");
    EXPECT_EQ(Json::Compact(out["small"]), R"({"a":3,"b":2})");
}

TEST(JsonRead, PrintableShowsBytesThatAreNotTextAsEscapes) {
    struct Case {
        std::string in;
        size_t max;
        std::string out;
    };
    const Case cases[] = {
        {"plain text", 80, "plain text"},
        {"tab\there\n", 80, "tab\\x09here\\x0A"},
        {"\xE6\xB4\x9E ok", 80, "\xE6\xB4\x9E ok"},       // UTF-8 stays
        {"\xFF\xC3(\xE6\xB4", 80, "\\xFF\\xC3(\\xE6\\xB4"},  // not UTF-8: bad lead, cut sequences
        {"\xED\xA0\x80", 80, "\\xED\\xA0\\x80"},           // a surrogate is not UTF-8 either
        {std::string("a\0b", 3), 80, "a\\x00b"},
        {"abcdef", 3, "abc..."},
    };
    for (const auto& c : cases) EXPECT_EQ(Json::Printable(c.in, c.max), c.out) << c.in;
}

}  // namespace
