// The project's layers and matrix do the hole's trick: an object on "OutHole" rests on the ground, on
// "InHole" it drops through while the hole's trigger on "LayerChanger" still sees it.
#include <gtest/gtest.h>

#include "platform/engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

class HoleLayers : public ::testing::Test {
protected:
    World world{Fixtures()};
    GameObject* ground = Ground();
    // The open hole's volume: 2 m across, reaching 1.5 m below the ground.
    GameObject* hole = Box("Hole", {0, -0.5f, 0}, {2, 2, 2}, "LayerChanger", true);
    GameObject* coin = Box("Coin", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, "OutHole");
    Rigidbody* coinBody = Body(coin, 50);
    TriggerLog* holeLog = Listen(hole);
};

TEST_F(HoleLayers, ProjectMatrixKeepsInHoleOffTheGroundOnly) {
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layer("Default"), Layer("InHole")));
    for (const char* other : {"Default", "LayerChanger", "InHole", "OutHole"}) {
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layer("LayerChanger"), Layer(other))) << other;
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layer("OutHole"), Layer(other))) << other;
    }
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layer("InHole"), Layer("InHole")));
}

TEST_F(HoleLayers, OutHoleRestsThenInHoleFallsThroughWhileTheHoleStillSeesIt) {
    world.Frames(50, 0.02);
    EXPECT_NEAR(coin->transform().position().y, 0.25f, 0.02f) << "on OutHole the ground holds it";
    EXPECT_EQ(holeLog->own.front(), "Enter Coin");
    EXPECT_EQ(holeLog->own.back(), "Stay Coin");

    coin->SetLayer(Layer("InHole"));
    holeLog->own.clear();
    float lowestSeen = 1;  // the lowest height at which the hole reported the coin
    holeLog->react = [&](const char* what, Collider&) {
        if (std::string(what) == "Stay") lowestSeen = std::min(lowestSeen, coin->transform().position().y);
    };
    world.Frames(50, 0.02);
    EXPECT_LT(coin->transform().position().y, -3) << "on InHole it drops through the ground";
    EXPECT_LT(lowestSeen, -0.5f) << "the hole keeps reporting it below the ground";
    ASSERT_FALSE(holeLog->own.empty());
    EXPECT_EQ(holeLog->own.back(), "Exit Coin") << "it leaves the volume at the bottom";
    EXPECT_EQ(Count(holeLog->own, "Exit Coin"), 1);
    EXPECT_EQ(Count(holeLog->own, "Enter Coin"), 0) << "the layer change is no new contact";
}

TEST_F(HoleLayers, BackOnOutHoleItRestsAgain) {
    // Outside the hole a coin that was switched to InHole and back does not sink.
    coin->transform().SetPosition({5, 0.25f, 0});
    world.Frames(5, 0.02);
    coin->SetLayer(Layer("InHole"));
    world.Frames(3, 0.02);
    coin->SetLayer(Layer("OutHole"));
    const float sunk = coin->transform().position().y;
    world.Frames(50, 0.02);
    EXPECT_LT(sunk, 0.25f);
    EXPECT_NEAR(coin->transform().position().y, 0.25f, 0.02f) << "pushed back up onto the ground";
}

// A layer change takes effect at the next step, and what no longer meets the trigger gets its exit
// whichever side changed.
struct LayerCase {
    const char* name;
    bool triggerChanges;  // otherwise the coin does
    const char* coinLayer;
    const char* newLayer;
};

class LayerChangeExit : public HoleLayers, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerChangeExit, ObjectThatNoLongerMeetsTheTriggerGetsItsExit) {
    const LayerCase& c = GetParam();
    // The coin stays inside the volume throughout, whatever its layer meets: it is kinematic.
    coinBody->SetIsKinematic(true);
    coin->transform().SetPosition({0, -0.5f, 0});
    coin->SetLayer(Layer(c.coinLayer));
    Physics::IgnoreLayerCollision(Layer("LayerChanger"), Layer("Water"));
    auto* coinLog = Listen(coin);
    world.Frames(3, 0.02);
    ASSERT_EQ(holeLog->own.front(), "Enter Coin");
    (c.triggerChanges ? hole : coin)->SetLayer(Layer(c.newLayer));
    EXPECT_EQ(holeLog->own.back(), "Stay Coin") << "nothing happens before the next step";
    world.Frame(0.02);
    EXPECT_EQ(holeLog->own.back(), "Exit Coin");
    EXPECT_EQ(coinLog->own.back(), "Exit Hole");
    world.Frames(3, 0.02);
    EXPECT_EQ(holeLog->own.back(), "Exit Coin") << "and nothing after it";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerChangeExit,
    ::testing::Values(LayerCase{"CoinToLayerTheMatrixKeepsAway", false, "OutHole", "Water"},
                      LayerCase{"HoleClosesOnAnObjectInside", true, "InHole", "Default"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
