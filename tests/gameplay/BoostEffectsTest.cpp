// The timed boosts switched on and off: the controller's values, and the capacity event that makes the
// hole look at its capacity again.
#include <gtest/gtest.h>

#include "controller/Game.h"
#include "gameplay/BoostEffects.h"
#include "gameplay/UpgradeLevelChangedEvent.h"
#include "platform/engine/World.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using namespace KivGF;

// Capacity flips its flag at once but its event waits for the next world.Frame, which is why the
// log is empty right after the call and holds one entry a frame later.
TEST(BoostEffects, EachBoostSetsItsControllerValueAndTheCapacityOneTellsTheHoleNextFrame) {
    Engine::World world;
    Game& game = *Game::Instance();
    FrameworkTest::EventLog<UpgradeLevelChangedEvent> upgrades;
    // Its address serves as the sender, so the test can tell that the very pointer passed in comes
    // out with the event.
    const int sender = 0;

    BoostEffects::Capacity(true, &sender);
    EXPECT_TRUE(game.CapacityNoLimit) << "switched before the event goes out";
    EXPECT_EQ(upgrades.size(), 0u);
    world.Frame(FrameworkTest::kFrame);
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(upgrades.last().UpgradeType, UpgradeType::Capacity);
    EXPECT_EQ(upgrades.senders.back(), &sender);
    BoostEffects::Capacity(false, &sender);
    world.Frame(FrameworkTest::kFrame);
    EXPECT_FALSE(game.CapacityNoLimit);
    EXPECT_EQ(upgrades.size(), 2u) << "the end tells the hole too, so an over-full hole closes";

    // The two values rest differently: the scale increase is a factor that returns to 1, the sell
    // increase a share that returns to 0.
    BoostEffects::Scale(true);
    EXPECT_FLOAT_EQ(game.ScaleIncrease(), 1.5f);
    BoostEffects::Scale(false);
    EXPECT_FLOAT_EQ(game.ScaleIncrease(), 1.f);

    BoostEffects::Sell(true);
    EXPECT_EQ(game.SellIncrease.ToString(), "0.2");
    BoostEffects::Sell(false);
    EXPECT_EQ(game.SellIncrease, Decimal(0));
}

}  // namespace
