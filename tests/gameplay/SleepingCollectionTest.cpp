// Collections that have rested long enough to sleep (the physics then holds them as static bodies)
// still fall into the hole when it drives under them, and still move when something knocks into them.
#include <gtest/gtest.h>

#include "gameplay/Collection.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "tests/gameplay/ShippedGame.h"

namespace {

using namespace KivGF;

class SleepingCollection : public ShippedGame::Fixture {
protected:
    void SetUp() override {
        ShippedGame::Fixture::SetUp();
        Play();
        mover().SetPosition({0, 0, 1});  // clear of the level's own collections
        world.Frames(2, kFrame);
    }
    glm::vec3 HoleAt() { return hole().transform().position(); }
    Collection& Ball(glm::vec3 at) {
        auto* go = Engine::GameObject::Create("Ball");
        go->transform().SetPosition(at + glm::vec3(0, 0.3f, 0));
        go->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
        auto* c = go->AddComponent<Collection>();
        c->ActiveRigidBody();
        return *c;
    }
    // A minute of play with the hole standing still.
    void RestAMinute(Collection& ball) {
        world.Frames(3600, kFrame);
        ASSERT_TRUE(ball.Body()->IsSleeping());
    }
};

TEST_F(SleepingCollection, FallsWhenTheHoleDrivesUnderIt) {
    Collection& ball = Ball(HoleAt() + glm::vec3(5, 0, 0));
    RestAMinute(ball);
    const glm::vec3 target = ball.transform().position();
    for (int i = 0; i < 300; ++i) {  // at 6 m/s, as a finger steers it
        const glm::vec3 to = glm::vec3(target.x, HoleAt().y, target.z) - HoleAt();
        if (glm::length(to) < 0.05f) break;
        mover().SetPosition(HoleAt() + to * std::min(1.f, 0.1f / glm::length(to)));
        world.Frame(kFrame);
    }
    for (int i = 0; i < 120 && !ball.Dead(); ++i) world.Frame(kFrame);
    EXPECT_TRUE(ball.Dead()) << "swallowed, however long it slept";
}

TEST_F(SleepingCollection, MovesWhenAnotherKnocksIntoIt) {
    const glm::vec3 at = HoleAt() + glm::vec3(6, 0, 0);
    Collection& sleeper = Ball(at);
    RestAMinute(sleeper);
    Collection& thrown = Ball(at - glm::vec3(2, 0, 0));
    thrown.Body()->SetVelocity({5, 0, 0});
    world.Frames(60, kFrame);
    EXPECT_GT(sleeper.transform().position().x - at.x, 0.2f) << "knocked on along the push";
}

}  // namespace
