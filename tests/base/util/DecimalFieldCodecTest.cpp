// A Decimal as a designer-set field of a component: a text keeps its exact value and scale, a number is
// read as a number, anything else is an error naming what was found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/util/Decimal.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace {

using KivGF::Decimal;

// Feeds JSON values through the registered field reader of a small component and checks the
// Decimal that arrives or the error text that comes back. The registration below ties the JSON
// names to the two members; Read finds the field by name and calls its reader on the probe, with
// no scene file involved. The results are compared as text, since that shows the scale too.
class PricedProbe : public Engine::Component {
public:
    Decimal Price;
    std::vector<Decimal> Steps;
};

const auto kPricedProbe = Engine::RegisterComponent<PricedProbe>("DecimalFieldCodecTest.PricedProbe")
                              .Field("Price", &PricedProbe::Price)
                              .Field("Steps", &PricedProbe::Steps);

class DecimalFieldCodecTest : public ::testing::Test {
protected:
    Engine::World world;
    // Members are built in order of declaration, so `world` has to stay above this one: the object
    // is created in that world.
    PricedProbe* probe = Engine::GameObject::Create("Probe")->AddComponent<PricedProbe>();
    std::string err;

    bool Read(const char* field, const char* json) {
        const Engine::ComponentType* type =
            Engine::ComponentRegistry::Find("DecimalFieldCodecTest.PricedProbe");
        const Engine::FieldDesc* desc = type ? type->FindField(field) : nullptr;
        if (!desc) return false;
        Engine::LoadContext ctx;
        err.clear();
        return desc->read(*probe, Engine::Json::parse(json), ctx, err);
    }
};

TEST_F(DecimalFieldCodecTest, TextsAndNumbersBecomeDecimals) {
    // Quoted rows are read as text and keep their digits, with a comma accepted as decimal mark.
    // Bare rows are JSON numbers. 18446744073709551615 is 2^64 - 1, which a double cannot hold
    // exactly, so integers need a path of their own.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {R"("1.50")", "1.50"},
        {R"("0,2")", "0.2"},
        {R"("-25")", "-25"},
        {R"("79228162514264337593543950335")", "79228162514264337593543950335"},
        {"25", "25"},
        {"-7", "-7"},
        {"18446744073709551615", "18446744073709551615"},
        {"1.5", "1.5"},
        {"0.1", "0.1"},
        {"1.50", "1.5"},  // a JSON number has no scale of its own
        {"1e3", "1000"},
    };
    for (const auto& [json, text] : cases) {
        SCOPED_TRACE(json);
        ASSERT_TRUE(Read("Price", json)) << err;
        EXPECT_EQ(probe->Price.ToString(), text);
    }
}

TEST_F(DecimalFieldCodecTest, AListOfDecimals) {
    ASSERT_TRUE(Read("Steps", R"(["0.2", 1, 2.5])")) << err;
    ASSERT_EQ(probe->Steps.size(), 3u);
    EXPECT_EQ(probe->Steps[0].ToString(), "0.2");
    EXPECT_EQ(probe->Steps[1].ToString(), "1");
    EXPECT_EQ(probe->Steps[2].ToString(), "2.5");
}

TEST_F(DecimalFieldCodecTest, WhatIsNoDecimalIsAnError) {
    // A text with an exponent is refused although the bare number 1e3 is accepted. The long text
    // is 2^96, one above the largest Decimal.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {R"("cheap")", "expected a decimal number, got \"cheap\""},
        {R"("1e5")", "expected a decimal number, got \"1e5\""},
        {R"("79228162514264337593543950336")",
         "expected a decimal number, got \"79228162514264337593543950336\""},
        {"true", "expected a decimal number, got true"},
        {"[1]", "expected a decimal number, got [1]"},
        {"1e30", "decimal number out of range: 1e+30"},
    };
    for (const auto& [json, message] : cases) {
        SCOPED_TRACE(json);
        // The known value 3 shows that a failed read leaves the field as it was.
        probe->Price = Decimal(3);
        EXPECT_FALSE(Read("Price", json));
        EXPECT_EQ(err, message);
        EXPECT_EQ(probe->Price.ToString(), "3");
    }
}

}  // namespace
