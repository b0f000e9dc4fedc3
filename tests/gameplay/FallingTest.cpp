// Falling into the shipped hole: what the open and the closed hole catch, the stuck object thrown out,
// and an object dying once and switching off far below.
#include <gtest/gtest.h>

#include "gameplay/Collection.h"
#include "gameplay/HoleLayers.h"
#include "gameplay/PlayStats.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "tests/gameplay/ShippedGame.h"

namespace {

using namespace KivGF;

class Falling : public ShippedGame::Fixture {
protected:
    void SetUp() override {
        ShippedGame::Fixture::SetUp();
        Play();
        // Somewhere clear of the level's own collections.
        mover().SetPosition({0, 0, 1});
        world.Frames(2, kFrame);
    }
    glm::vec3 HoleAt() { return hole().transform().position(); }
    // A small ball lying at the offset from the hole's centre; in play unless told otherwise.
    Collection& Ball(glm::vec2 offset, bool activate = true) {
        auto* go = Engine::GameObject::Create("Ball");
        go->transform().SetPosition(HoleAt() + glm::vec3(offset.x, 0.3f, offset.y));
        go->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
        auto* c = go->AddComponent<Collection>();
        if (activate) c->ActiveRigidBody();
        return *c;
    }
    float Y(Collection& c) { return c.transform().position().y; }
};

TEST_F(Falling, AnOpenHoleSwallowsOnceAndTheObjectSwitchesOffFarBelow) {
    Collection& ball = Ball({0, 0});
    const int before = PlayStats::Get().swallowed;
    for (int i = 0; i < 120 && !ball.Dead(); ++i) world.Frame(kFrame);
    ASSERT_TRUE(ball.Dead());
    EXPECT_EQ(ball.gameObject().layer(), HoleLayers::InHole());
    world.Frames(120, kFrame);
    EXPECT_EQ(PlayStats::Get().swallowed - before, 1) << "dead once, however far it falls";
    EXPECT_FALSE(ball.gameObject().activeSelf()) << "switched off below -7";
}

TEST_F(Falling, ObjectsNotInPlayOrUnderAClosedHoleStayWhereTheyAre) {
    Collection& resting = Ball({0, 0}, false);
    world.Frames(60, kFrame);
    EXPECT_NEAR(Y(resting), HoleAt().y + 0.3f, 1e-4f) << "not in play: the hole means nothing to it";

    Engine::Object::Destroy(&resting.gameObject());
    hole().CloseDoor(false);
    world.Frames(2, kFrame);
    Collection& ball = Ball({0, 0});
    world.Frames(60, kFrame);
    EXPECT_FALSE(ball.Dead());
    EXPECT_EQ(ball.gameObject().layer(), HoleLayers::OutHole()) << "the closed volume touches nothing";
}

TEST_F(Falling, ObjectAlreadyFallingWhenTheHoleClosesIsStillCounted) {
    Collection& ball = Ball({0, 0});
    for (int i = 0; i < 60 && Y(ball) > -0.5f; ++i) world.Frame(kFrame);
    ASSERT_LE(Y(ball), -0.5f);
    hole().CloseDoor(false);
    for (int i = 0; i < 120 && !ball.Dead(); ++i) world.Frame(kFrame);
    EXPECT_TRUE(ball.Dead());
}

TEST_F(Falling, LeavingTheVolumeRestsOnTheGroundAgain) {
    Collection& ball = Ball({1.45f, 0});  // overlapping the rim's edge
    world.Frames(2, kFrame);
    ASSERT_EQ(ball.gameObject().layer(), HoleLayers::InHole());
    mover().SetPosition(HoleAt() + glm::vec3(-6, 0, 0));  // the hole drives away at once
    world.Frames(90, kFrame);
    EXPECT_EQ(ball.gameObject().layer(), HoleLayers::OutHole());
    EXPECT_NEAR(Y(ball), 0.3f, 0.05f) << "back on the ground";
    EXPECT_FALSE(ball.Dead());
}

// Left on the rim of a hole that closed, the object keeps the layer that passes through the ground;
// once the hole drives away it falls, and is counted and switched off like any other.
TEST_F(Falling, AnObjectLeftOnTheRimOfAClosedHoleIsCountedWhenItFalls) {
    Collection& ball = Ball({1.45f, 0});  // overlapping the rim's edge
    world.Frames(2, kFrame);
    ASSERT_EQ(ball.gameObject().layer(), HoleLayers::InHole());
    hole().CloseDoor(false);
    world.Frames(2, kFrame);
    mover().SetPosition(HoleAt() + glm::vec3(-6, 0, 0));
    for (int i = 0; i < 180 && ball.gameObject().activeSelf(); ++i) world.Frame(kFrame);
    EXPECT_TRUE(ball.Dead());
    EXPECT_FALSE(ball.gameObject().activeSelf()) << "switched off below -7";
}

TEST_F(Falling, AnObjectTooWideForTheOpeningIsThrownOutAfterFourSeconds) {
    auto* go = Engine::GameObject::Create("Plate");  // a round plate 2.8 m across, wider than the opening
    go->transform().SetPosition(HoleAt() + glm::vec3(0, 0.06f, 0));
    go->transform().SetLocalScale({2.8f, 0.05f, 2.8f});
    go->AddComponent<Engine::MeshCollider>()->SetMesh("Cylinder");
    auto* plate = go->AddComponent<Collection>();
    plate->ActiveRigidBody();
    world.Frames(60, kFrame);
    EXPECT_LE(Y(*plate), -0.1f) << "wedged in the opening";
    EXPECT_FALSE(plate->Dead());
    float highest = Y(*plate);
    for (int i = 0; i < 240; ++i) {
        world.Frame(kFrame);
        highest = std::max(highest, Y(*plate));
    }
    EXPECT_GT(highest, 1.f) << "thrown up once it had sat there 4 s";
    EXPECT_GT(plate->transform().position().z, HoleAt().z + 1) << "and towards +z";
}

}  // namespace
