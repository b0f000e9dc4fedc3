// A collection that goes away while it is in the hole (swallowed on the ride over the bridge, then its
// level unloads) takes its weight with it: the hole does not start the next level partly full of
// nothing.
#include <gtest/gtest.h>

#include "gameplay/Collection.h"
#include "platform/engine/object/GameObject.h"
#include "tests/gameplay/ShippedGame.h"

namespace {

using namespace KivGF;

class HoleLoad : public ShippedGame::Fixture {
protected:
    Collection& Make(int weight) {
        auto* c = Engine::GameObject::Create("Coin")->AddComponent<Collection>();
        c->SetWeight(weight);
        return *c;
    }
};

TEST_F(HoleLoad, ACollectionGoneFromTheHoleTakesItsWeightAlong) {
    Play();
    hole().SetCapacity(10);
    Collection& kept = Make(2);
    Collection& gone = Make(5);
    hole().AddCollection(gone);
    hole().AddCollection(kept);
    hole().AddCollection(Make(3));
    ASSERT_TRUE(hole().Full());
    Engine::Object::Destroy(&gone.gameObject());
    world.Frames(2, kFrame);  // gone at the end of the first, noticed in the second
    EXPECT_EQ(hole().CurrentWeight(), 5);
    EXPECT_EQ(hole().CollectionCount(), 2u);
    EXPECT_FALSE(hole().Full()) << "open again: what is left is under the capacity";

    // Gone at the end of a frame and taken out before the hole looks again: the weight is right all
    // the same.
    Collection& later = Make(4);
    hole().AddCollection(later);
    Engine::Object::Destroy(&later.gameObject());
    world.Frame(kFrame);
    EXPECT_EQ(hole().GetCollection(), &kept);
    EXPECT_EQ(hole().GetCollection()->Weight(), 3);
    EXPECT_EQ(hole().GetCollection(), nullptr);
    EXPECT_EQ(hole().CurrentWeight(), 0);
}

}  // namespace
