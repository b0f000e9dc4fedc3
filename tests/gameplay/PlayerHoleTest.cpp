// The player's hole on the shipped template: filling by weight, closing and reopening, the capacity
// boost, the indicator's one pulse, and the spacing of its sounds.
#include <gtest/gtest.h>

#include "gameplay/ChangeLayer.h"
#include "gameplay/Collection.h"
#include "gameplay/DoorWhenFull.h"
#include "gameplay/HoleLayers.h"
#include "gameplay/PlayerIndicator.h"
#include "gameplay/TransformFind.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "tests/gameplay/ShippedGame.h"

namespace {

using namespace KivGF;

// Collections are made and handed straight to the hole, so these tests control the weight and the
// moment of each one without steering or falling pieces.
class Hole : public ShippedGame::Fixture {
protected:
    Collection& Make(int weight) {
        auto* c = Engine::GameObject::Create("Coin")->AddComponent<Collection>();
        c->SetWeight(weight);
        return *c;
    }
    // Returns true when all five signs say full: label, doors, trigger layer, sell mark and extra
    // speed. The open look is tested on its own rather than as the opposite of closed, so a
    // mixture matches neither and fails the test.
    bool FullLook() {
        auto* label = TransformFind::DeepFind(hole().transform(), "FullText");
        auto* doors = hole().GetComponentInChildren<DoorWhenFull>(true);
        auto* trigger = hole().GetComponentInChildren<ChangeLayer>(true);
        auto* sell = TransformFind::DeepFind(hole().transform(), "Sell");
        const bool closed = label->gameObject().activeSelf() &&
                            doors->state() == DoorWhenFull::State::Close &&
                            trigger->gameObject().layer() == HoleLayers::Default() &&
                            sell->gameObject().activeSelf() && mover().SpeedAppend == 4;
        const bool open = !label->gameObject().activeSelf() && doors->state() == DoorWhenFull::State::Open &&
                          trigger->gameObject().layer() == HoleLayers::LayerChanger() &&
                          !sell->gameObject().activeSelf() && mover().SpeedAppend == 0;
        EXPECT_TRUE(closed || open) << "the look, the trigger and the speed agree";
        return closed;
    }
};

TEST_F(Hole, FullByWeightReopensOnTheFirstCollectionTakenOut) {
    Play();
    hole().SetCapacity(10);
    for (int i = 0; i < 9; ++i) hole().AddCollection(Make(1));
    EXPECT_FALSE(hole().Full());
    EXPECT_FALSE(FullLook());
    // The capacity is no hard limit on the weight: 9 + 3 = 12 is taken in whole, and only then
    // does the hole close.
    hole().AddCollection(Make(3));
    EXPECT_EQ(hole().CurrentWeight(), 12);
    EXPECT_TRUE(hole().Full());
    EXPECT_TRUE(FullLook());

    Collection* first = hole().GetCollection();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Weight(), 1) << "the oldest comes out first";
    EXPECT_EQ(hole().CurrentWeight(), 11);
    EXPECT_FALSE(hole().Full()) << "open again, although 11 is still over the capacity";
    EXPECT_FALSE(FullLook());
    // The weight goes from 11 to 12, again over the capacity of 10, so adding closes the hole
    // although taking one out had opened it.
    hole().AddCollection(Make(1));
    EXPECT_TRUE(hole().Full()) << "the next one closes it again";
}

TEST_F(Hole, CapacityBoostNeverClosesAndAForcedRefreshKeepsOnePulse) {
    Play();
    hole().SetCapacity(5);
    game().CapacityNoLimit = true;
    for (int i = 0; i < 8; ++i) hole().AddCollection(Make(1));
    EXPECT_FALSE(hole().Full()) << "8 of 5 with the boost running";

    game().CapacityNoLimit = false;
    // Ending the boost is followed by a forced refresh, which judges the weight of 8 against the
    // capacity of 5 and closes the hole.
    hole().RefreshFullState(true);
    ASSERT_TRUE(hole().Full());
    hole().RefreshFullState(true);  // a capacity upgrade that still leaves it over: the look again
    EXPECT_TRUE(FullLook());
    world.Frames(20, kFrame);

    Engine::Transform& indicator = hole().GetComponentInChildren<PlayerIndicator>(true)->transform();
    EXPECT_NE(indicator.localScale().x, 1.f) << "pulsing";
    // GetCollection returns null once the hole is empty, which ends the loop.
    while (hole().GetCollection()) {
    }
    EXPECT_FALSE(hole().Full());
    // If the second refresh had started another pulse beside the first, it would still be changing
    // the scale after this second.
    world.Frames(60, kFrame);
    EXPECT_FLOAT_EQ(indicator.localScale().x, 1.f) << "no second pulse was left running";
}

TEST_F(Hole, SwallowsWithinFiftyMillisecondsPlayOneSound) {
    Play();
    auto collectSounds = [&] {
        int n = 0;
        for (auto& r : sound->played()) n += r.assetName.find("/Collect") != std::string::npos;
        return n;
    };
    // Drops whatever was played while the game started, so only the sounds of the swallows are
    // counted.
    sound->Clear();
    hole().AddCollection(Make(1));
    world.Frame(0.02);
    hole().AddCollection(Make(1));  // 20 ms later: dropped
    EXPECT_EQ(collectSounds(), 1);
    // 20 + 40 = 60 ms after the first sound but only 40 ms after the dropped one. The gap is
    // therefore measured from the last sound played, not from the last swallow.
    world.Frame(0.04);
    hole().AddCollection(Make(1));  // 60 ms after the first
    EXPECT_EQ(collectSounds(), 2);
}

}  // namespace
