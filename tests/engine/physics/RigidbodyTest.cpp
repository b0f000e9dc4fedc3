// Rigid bodies: kinematic and dynamic, sleep, forces, constraints, continuous collision, hand moves.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

// The world is declared before the ground because members are built in declaration order and
// Ground() creates its object without being handed a world. GoogleTest builds a new fixture for
// each test, so no body carries over.
class Rigidbodies : public ::testing::Test {
protected:
    World world{Fixtures()};
    GameObject* ground = Ground();

    // `at` is the centre of a 1 m cube. With the ground's top at y = 0, a crate at rest therefore
    // stands at y = 0.5, the height many of these tests start from or expect.
    GameObject* Crate(const std::string& name, const glm::vec3& at, const char* layer = "OutHole") {
        return Box(name, at, {1, 1, 1}, layer);
    }
};

TEST_F(Rigidbodies, DynamicBodyFallsAndRestsOnTheGround) {
    GameObject* crate = Crate("Crate", {0, 3, 0});
    Body(crate);
    world.Frames(25, 0.02);  // half a second: 1.2 m under gravity
    // The formula gives a fall of 1.226 m. Twenty-five steps that update velocity before position
    // would give 9.81 × 0.0004 × 325 = 1.275 m, just inside the tolerance.
    EXPECT_NEAR(crate->transform().position().y, 3 - 0.5f * 9.81f * 0.25f, 0.05f);
    world.Frames(100, 0.02);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
}

TEST_F(Rigidbodies, SleepingKinematicBodyIgnoresGravityUntilMadeDynamicThenFalls) {
    GameObject* coin = Crate("Coin", {0, 5, 0});
    Rigidbody* rb = Body(coin, 50);
    rb->SetIsKinematic(true);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    world.Frames(50, 0.02);
    EXPECT_FLOAT_EQ(coin->transform().position().y, 5);
    EXPECT_TRUE(rb->IsSleeping());

    // No frame runs between this call and the check, so the setter itself has to wake the body.
    // Without that it would hang at 5 m, as a sleeping dynamic body does.
    rb->SetIsKinematic(false);
    EXPECT_FALSE(rb->IsSleeping()) << "turning dynamic wakes it";
    world.Frames(25, 0.02);
    EXPECT_NEAR(coin->transform().position().y, 5 - 0.5f * 9.81f * 0.25f, 0.05f);
    world.Frames(150, 0.02);
    EXPECT_NEAR(coin->transform().position().y, 0.5f, 0.02f) << "and lands on the ground";

    // Held and let go again: it falls as fast as the first time (moved once per step, not twice).
    rb->SetIsKinematic(true);
    coin->transform().SetPosition({0, 5, 0});
    rb->Sleep();
    world.Frames(10, 0.02);
    EXPECT_FLOAT_EQ(coin->transform().position().y, 5);
    rb->SetIsKinematic(false);
    // One extra step at the end of this fall adds about 4.9 m/s × 0.02 s = 0.1 m, hence a wider
    // tolerance than for the first fall.
    world.Frames(25, 0.02);
    // Within a step of the first fall (the frames may hold one more step by now); twice as fast would
    // be a metre further.
    EXPECT_NEAR(coin->transform().position().y, 5 - 0.5f * 9.81f * 0.25f, 0.2f);
    world.Frames(150, 0.02);
    EXPECT_NEAR(coin->transform().position().y, 0.5f, 0.02f);
}

TEST_F(Rigidbodies, SleepingDynamicBodyHangsUntilWokenOrPushed) {
    GameObject* crate = Crate("Crate", {0, 5, 0});
    Rigidbody* rb = Body(crate);
    // Nothing touches the crate in mid-air, so only sleep can hold it. The exact comparison after
    // 20 frames allows no drift at all.
    rb->Sleep();
    world.Frames(20, 0.02);
    EXPECT_FLOAT_EQ(crate->transform().position().y, 5);
    rb->AddForce({0, 0, 1}, ForceMode::VelocityChange);
    EXPECT_FALSE(rb->IsSleeping()) << "a push wakes it";
    // Ten steps at 1 m/s carry the crate about 0.2 m forward. The z check passes at half of that,
    // and the y check shows that gravity acts again too.
    world.Frames(10, 0.02);
    EXPECT_LT(crate->transform().position().y, 5);
    EXPECT_GT(crate->transform().position().z, 0.1f);
}

TEST_F(Rigidbodies, VelocityChangeThrowsABodyUpAndForward) {
    GameObject* coin = Crate("Coin", {0, 0.5f, 0});
    Rigidbody* rb = Body(coin, 50);
    world.Frames(10, 0.02);
    rb->AddForce({0, 20, 10}, ForceMode::VelocityChange);
    // Read before any frame runs, so the velocity has to change inside AddForce. The tolerance
    // leaves room for what little the resting contact left behind.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(rb->velocity(), glm::vec3(0, 20, 10), 0.05f)))
        << "the change is at once, whatever the mass";
    // Free flight for one second: up 20 - g/2, forward 10.
    world.Frames(50, 0.02);
    const glm::vec3 p = coin->transform().position();
    // The expected height is 0.5 + 20 - 4.905 = 15.595 m. Stepwise integration can be off by about
    // 9.81 × 0.02 / 2 = 0.1 m over one second, so 0.2 is allowed.
    EXPECT_NEAR(p.y, 0.5f + 20 - 0.5f * 9.81f, 0.2f);
    EXPECT_NEAR(p.z, 10, 0.05f);
}

// Every mode of 1 m/s forward in one step, for a 2 kg body without gravity.
struct ForceCase {
    ForceMode mode;
    // Read in the unit of its mode: newtons for Force, m/s² for Acceleration, newton seconds for
    // Impulse and m/s for VelocityChange.
    glm::vec3 amount;
};

// Rigidbodies supplies the world and Crate(), WithParamInterface supplies GetParam(). The test
// body runs once for each value in the instantiation below.
class ForceModes : public Rigidbodies, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheModeSays) {
    GameObject* crate = Crate("Crate", {0, 5, 0});
    Rigidbody* rb = Body(crate, 2);
    rb->SetUseGravity(false);
    rb->AddForce(GetParam().amount, GetParam().mode);
    world.Frame(0.02);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(rb->velocity(), glm::vec3(0, 0, 1), 1e-4f))) << rb->velocity().z;
    // AddForce was called once, before the first frame. A Force or Acceleration that was not
    // cleared after its step would bring the speed to 2 m/s here.
    world.Frame(0.02);
    EXPECT_NEAR(rb->velocity().z, 1, 1e-4f) << "a force acts for one step only";
}

// Each row must come to 1 m/s: an acceleration of 50 m/s² × 0.02 s, an impulse of 2 N·s / 2 kg,
// and a velocity change taken as it is. A new row needs an amount worked out for the 2 kg mass and
// the 0.02 s step.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, {0, 0, 100}},  // 100 N / 2 kg × 0.02 s
                                           ForceCase{ForceMode::Acceleration, {0, 0, 50}},
                                           ForceCase{ForceMode::Impulse, {0, 0, 2}},
                                           ForceCase{ForceMode::VelocityChange, {0, 0, 1}}));

TEST_F(Rigidbodies, KinematicBodyIgnoresForcesAndFollowsItsTransform) {
    GameObject* platform = Crate("Platform", {0, 2, 0});
    Rigidbody* rb = Body(platform);
    rb->SetIsKinematic(true);
    // If it were applied to the 1 kg body, this would mean 1000 m/s, or 100 m of travel in the
    // five frames that follow.
    rb->AddForce({0, 1000, 0}, ForceMode::Impulse);
    world.Frames(5, 0.02);
    EXPECT_FLOAT_EQ(platform->transform().position().y, 2);
    platform->transform().SetPosition({3, 2, 0});
    world.Frame(0.02);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(rb->position(), glm::vec3(3, 2, 0), 1e-5f)));
}

TEST_F(Rigidbodies, KinematicBodySleepsWhenStillAndWakesWhenMovedAndWakesWhatItTouches) {
    GameObject* crate = Crate("Crate", {0, 0.5f, 0});
    Rigidbody* crateBody = Body(crate);
    // The facing sides are 2 m apart, so the crate can fall asleep without the paddle disturbing
    // it.
    GameObject* paddle = Box("Paddle", {-3, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = Body(paddle);
    rb->SetIsKinematic(true);
    world.Frame(0.02);
    EXPECT_FALSE(rb->IsSleeping()) << "a new kinematic body starts awake";
    world.Frames(150, 0.02);
    EXPECT_TRUE(rb->IsSleeping()) << "still for longer than two seconds";
    // Asserted rather than expected: if the crate were still awake here, the final check would
    // prove nothing about being woken.
    ASSERT_TRUE(crateBody->IsSleeping());
    // The paddle's right side comes to x = -0.45 and the crate's left side is at -0.5, an overlap
    // of 5 cm.
    paddle->transform().SetPosition({-0.95f, 0.5f, 0});  // into the crate
    world.Frame(0.02);
    EXPECT_FALSE(rb->IsSleeping());
    // The crate gets a second step: the first takes in the paddle's move and wakes the paddle, and
    // the crate is only required to be awake after the next.
    world.Frame(0.02);
    EXPECT_FALSE(crateBody->IsSleeping()) << "what it touches wakes";
}

TEST_F(Rigidbodies, MovingADynamicBodysTransformTeleportsIt) {
    GameObject* crate = Crate("Crate", {0, 0.5f, 0});
    Body(crate);
    world.Frames(10, 0.02);
    crate->transform().SetPosition({6, 4, 0});
    // One step of falling from rest is about 9.81 × 0.02² = 0.004 m, so y lands between 3.9 and 4.
    // The old position would give x = 0.
    world.Frame(0.02);
    const glm::vec3 p = crate->transform().position();
    EXPECT_NEAR(p.x, 6, 1e-4f);
    EXPECT_LT(p.y, 4) << "and it falls from there";
    EXPECT_GT(p.y, 3.9f);
}

TEST_F(Rigidbodies, ScalingABodyGrowsItsShapeAndKeepsAMoveMadeWithIt) {
    GameObject* crate = Crate("Crate", {0, 0.5f, 0});
    Body(crate);
    world.Frames(20, 0.02);
    // Scale and position both change before the next step, so the body has to take in both at
    // once. Losing the move would leave x at 0, and keeping the old shape would let the crate
    // settle at 0.5.
    crate->transform().SetLocalScale(glm::vec3(2));
    crate->transform().SetPosition({5, 1, 0});
    world.Frames(50, 0.02);
    const glm::vec3 p = crate->transform().position();
    EXPECT_NEAR(p.x, 5, 0.01f);
    EXPECT_NEAR(p.y, 1, 0.02f) << "a 2 m crate rests 1 m up";
}

TEST_F(Rigidbodies, KinematicMovePositionPushesDynamicBodies) {
    GameObject* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = Body(pusher);
    rb->SetIsKinematic(true);
    GameObject* crate = Crate("Crate", {0, 0.5f, 0});
    Body(crate);
    for (int i = 1; i <= 50; ++i) {
        // Called before each frame so that the step inside it carries the move. The pusher
        // advances 5 cm a step and ends at -2 + 2.5 = 0.5, with its front at x = 1; it meets the
        // crate when its own centre reaches -1.
        rb->MovePosition({-2 + 0.05f * i, 0.5f, 0});
        world.Frame(0.02);
    }
    EXPECT_NEAR(pusher->transform().position().x, 0.5f, 1e-4f) << "the transform follows the step";
    EXPECT_GT(crate->transform().position().x, 0.9f) << "pushed ahead";
}

TEST_F(Rigidbodies, SleepThresholdZeroKeepsABodyAwake) {
    GameObject* restless = Crate("Restless", {-2, 0.5f, 0});
    // No motion energy can be below zero, so this body never qualifies for sleep. The crates stand
    // 4 m apart, so the restless one cannot keep the calm one awake by touching it.
    Body(restless)->SetSleepThreshold(0);
    GameObject* calm = Crate("Calm", {2, 0.5f, 0});
    Body(calm)->SetSleepThreshold(0.5f);
    world.Frames(200, 0.02);
    EXPECT_FALSE(restless->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_TRUE(calm->GetComponent<Rigidbody>()->IsSleeping()) << "resting below its threshold it sleeps";
}

TEST_F(Rigidbodies, GravityCanBeChangedForSleepingBodiesToo) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(Physics::gravity(), glm::vec3(0, -9.81f, 0), 1e-6f)));
    GameObject* asleep = Crate("Asleep", {0, 5, 0});
    Rigidbody* rb = Body(asleep);
    rb->Sleep();
    GameObject* awake = Crate("Awake", {3, 5, 0});
    Body(awake);
    world.Frame(0.02);
    // Bullet keeps gravity in each body, and its world setter skips bodies that are not active.
    // The sleeping crate is thus the one that could wake up with the old value.
    Physics::SetGravity({0, 9.81f, 0});
    rb->WakeUp();
    world.Frames(25, 0.02);
    EXPECT_GT(asleep->transform().position().y, 5.5f) << "woken, it falls upwards";
    EXPECT_GT(awake->transform().position().y, 5.5f);
}

TEST_F(Rigidbodies, MoverWithFrozenRotationAndHeightSlidesAlongAWallWithoutClimbingIt) {
    // A slope to the right of the mover, rising away from it: pushed into it, an unconstrained body
    // would ride up. The mover is driven diagonally into the slope at 4 m/s every step.
    auto* slope = Box("Slope", {2, 0, 0}, {1, 6, 20});
    slope->transform().SetRotation(Rotation::Euler({0, 0, -45}));
    auto* mover = GameObject::Create("Mover");
    mover->transform().SetPosition({0, 0.5f, 0});
    mover->AddComponent<CapsuleCollider>()->SetHeight(1);
    Rigidbody* rb = Body(mover);
    // Freezing the height also cancels gravity, so y can be compared exactly with the starting
    // 0.5.
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    struct Drive : Component {
        Rigidbody* body = nullptr;
        // Set again every step, because contact with the slope takes away the part of the velocity
        // that points into it. Each axis gets 4 / √2 = 2.83 m/s. `body` is used unchecked and must
        // be set before the first frame.
        void FixedUpdate() override { body->SetVelocity(glm::vec3(1, 0, 1) * (4 / std::sqrt(2.f))); }
    };
    mover->AddComponent<Drive>()->body = rb;
    world.Frames(100, 0.02);
    const glm::vec3 p = mover->transform().position();
    EXPECT_FLOAT_EQ(p.y, 0.5f) << "never climbs";
    // Unhindered, two seconds at 2.83 m/s would reach x = 5.7. At this height the slope's face is
    // near x = 1.8.
    EXPECT_LT(p.x, 1.3f) << "stopped at the slope";
    EXPECT_GT(p.z, 2) << "slides along it";
    EXPECT_NEAR(Rotation::Angle(mover->transform().rotation(), glm::quat(1, 0, 0, 0)), 0, 1e-3f);
}

// A 20 cm ball at 150 m/s (3 m a step) towards a 5 cm wall 4.5 m away jumps over it between two steps.
struct TunnelCase {
    CollisionDetectionMode mode;
    // Whether the ball is expected to be still on the near side of the wall after ten steps.
    bool stopped;
};

class Tunnelling : public Rigidbodies, public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(Tunnelling, ContinuousDetectionStopsFastBodiesAtThinWalls) {
    Box("Wall", {0, 5, 4.5f}, {10, 10, 0.05f});
    auto* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0, 5, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.1f);
    Rigidbody* rb = Body(ball);
    rb->SetUseGravity(false);
    rb->SetCollisionDetectionMode(GetParam().mode);
    rb->SetVelocity({0, 0, 150});
    world.Frames(10, 0.02);
    // Only the side of the wall counts, so a ball that bounces back passes as stopped too. A ball
    // that gets through ends up about 30 m out.
    EXPECT_EQ(ball->transform().position().z < 4.5f, GetParam().stopped) << ball->transform().position().z;
}

// The Discrete row proves that the setup really lets a ball through. Without it, the Continuous
// row could pass in a scene where nothing ever tunnels.
INSTANTIATE_TEST_SUITE_P(Modes, Tunnelling,
                         ::testing::Values(TunnelCase{CollisionDetectionMode::Discrete, false},
                                           TunnelCase{CollisionDetectionMode::Continuous, true}));

TEST_F(Rigidbodies, DragSlowsABodyDown) {
    GameObject* crate = Crate("Crate", {0, 5, 0});
    Rigidbody* rb = Body(crate);
    rb->SetUseGravity(false);
    // Each step multiplies the velocity by 1 - 0.5 × 0.02 = 0.99, which leaves 6.05 m/s after 50
    // steps. A smooth exponential decay would give 6.065 and miss the tolerance.
    rb->SetDrag(0.5f);
    rb->SetVelocity({0, 0, 10});
    world.Frames(50, 0.02);
    // Half a per cent of the velocity lost each step, 50 steps.
    EXPECT_NEAR(rb->velocity().z, 10 * std::pow(1 - 0.5f * 0.02f, 50.f), 0.01f);
}

TEST_F(Rigidbodies, CollidersOfAnObjectAndItsChildrenFormOneBody) {
    // A dumbbell: two boxes on children of one body, nothing in between.
    auto* bell = GameObject::Create("Dumbbell");
    bell->transform().SetPosition({0, 3, 0});
    // The body exists before either collider does, so colliders parented under it later have to
    // join it.
    Body(bell);
    for (float x : {-1.f, 1.f}) {
        auto* end = Box(x < 0 ? "Left" : "Right", {x, 3, 0}, {0.5f, 0.5f, 0.5f});
        end->transform().SetParent(&bell->transform());
    }
    world.Frames(150, 0.02);
    EXPECT_NEAR(bell->transform().position().y, 0.25f, 0.02f) << "it rests on both ends";
    EXPECT_NEAR(Rotation::Angle(bell->transform().rotation(), glm::quat(1, 0, 0, 0)), 0, 0.5f);
    // Three here would mean that an end had been given a physics object of its own.
    EXPECT_EQ(world.Service<PhysicsWorld>().objectCount(), 2) << "the ground and one body";
    RaycastHit hit;
    // The ray comes down on the right end. The hit names the child's collider but the parent's
    // rigid body.
    ASSERT_TRUE(Physics::Raycast({1, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Right");
    EXPECT_EQ(hit.rigidbody(), bell->GetComponent<Rigidbody>());
}

TEST_F(Rigidbodies, RemovingTheRigidbodyLeavesItsCollidersStatic) {
    GameObject* crate = Crate("Crate", {0, 3, 0});
    Rigidbody* rb = Body(crate);
    // The crate is still falling when its body is removed, so the later checks also show that no
    // leftover velocity moves it.
    world.Frames(5, 0.02);
    Object::Destroy(rb);
    world.Frame(0.02);  // gone at the end of this frame
    // Recorded only after the frame that removes the body, since the crate may still move during
    // that frame.
    const float y = crate->transform().position().y;
    world.Frames(20, 0.02);
    EXPECT_FLOAT_EQ(crate->transform().position().y, y);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Crate");
}

TEST(RigidbodyRuns, SameInputsGiveTheSameRunBitForBit) {
    auto run = [] {
        // The world lives inside the lambda, so the first run is gone before the second begins.
        // Only copied positions leave it; the body pointers would dangle.
        World world{Fixtures()};
        Ground();
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 20; ++i) {
            // The uneven offsets and turns make the crates tumble into one another, so any
            // difference in the order of contacts would show in the final positions.
            auto* go = Box("Crate", {0.3f * (i % 4), 1 + 1.1f * i, 0.2f * (i % 3)}, {1, 1, 1}, "OutHole");
            go->transform().SetRotation(Rotation::Euler({10.f * i, 7.f * i, 0}));
            bodies.push_back(Body(go));
        }
        world.Frames(150, 0.02);
        std::vector<glm::vec3> out;
        for (auto* b : bodies) out.push_back(b->transform().position());
        return out;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    // Plain equality without a tolerance, since the smallest rounding difference already counts as
    // a different run.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
