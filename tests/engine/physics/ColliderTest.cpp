// Collider shapes at their sizes and scales, and rays against them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "platform/engine/io/Log.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

// A body dropped onto the ground comes to rest with its origin at `restHeight`.
struct ShapeCase {
    // Becomes part of the test's name through the generator at the end of the list, so it must be
    // unique and hold only letters, digits or underscores.
    const char* name;
    // Adds and sizes the collider. It is called once the object is at its starting height and
    // before it gets its rigid body.
    std::function<void(GameObject&)> make;
    // How far the shape's lowest point lies below the origin; negative when that point lies above
    // it.
    float restHeight;
};

class ColliderShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ColliderShapes, RestOnTheGroundAtTheirSize) {
    World world{Fixtures()};
    Ground();
    auto* go = GameObject::Create("Dropped");
    go->transform().SetPosition({0, 4, 0});
    GetParam().make(*go);
    Body(go)->SetConstraints(RigidbodyConstraints::FreezeRotation);  // rest on the face it falls on
    // 200 steps of 0.02 s make 4 s, time enough to fall from y 4 and settle.
    world.Frames(200, 0.02);
    EXPECT_NEAR(go->transform().position().y, GetParam().restHeight, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderShapes,
    ::testing::Values(
        ShapeCase{"Box",
                  [](GameObject& g) {
                      // Half of the height of 2 lies below the origin, so it rests at 1.
                      g.AddComponent<BoxCollider>()->SetSize({1, 2, 1});
                  },
                  1},
        ShapeCase{"BoxOffCentre",
                  [](GameObject& g) {
                      // The default box reaches 0.5 below its centre. With the centre raised by 1
                      // its underside is 0.5 above the origin, which therefore ends up at -0.5.
                      g.AddComponent<BoxCollider>()->SetCenter({0, 1, 0});
                  },
                  -0.5f},
        ShapeCase{"BoxOfAScaledObject",
                  [](GameObject& g) {
                      // The default box is 1 high; scaled by 3 it reaches 1.5 below the origin.
                      g.transform().SetLocalScale({1, 3, 1});
                      g.AddComponent<BoxCollider>();
                  },
                  1.5f},
        ShapeCase{"Sphere", [](GameObject& g) { g.AddComponent<SphereCollider>()->SetRadius(0.75f); }, 0.75f},
        ShapeCase{"SphereTakesTheLargestScale",
                  [](GameObject& g) {
                      // Only z is scaled, yet the height changes: a sphere stays round and takes
                      // the largest factor, so 0.5 times 2 gives 1.
                      g.transform().SetLocalScale({1, 1, 2});
                      g.AddComponent<SphereCollider>();
                  },
                  1},
        ShapeCase{"CapsuleUpright", [](GameObject& g) { g.AddComponent<CapsuleCollider>()->SetHeight(3); },
                  1.5f},
        ShapeCase{"CapsuleLyingAlongX",
                  [](GameObject& g) {
                      auto* c = g.AddComponent<CapsuleCollider>();
                      c->SetHeight(3);
                      // Direction 0 is the x axis. Lying down, only the default radius of 0.5
                      // counts and the height of 3 does not.
                      c->SetDirection(0);
                  },
                  0.5f},
        ShapeCase{"CapsuleShorterThanItsCapsIsABall",
                  [](GameObject& g) {
                      auto* c = g.AddComponent<CapsuleCollider>();
                      c->SetRadius(0.4f);
                      // Two caps of radius 0.4 already need 0.8, so a height of 0.2 cannot be met.
                      // What is left is a ball resting at 0.4, not at 0.1.
                      c->SetHeight(0.2f);
                  },
                  0.4f},
        ShapeCase{"HullOfTheCylinder",
                  [](GameObject& g) { g.AddComponent<MeshCollider>()->SetMesh("Cylinder"); }, 1},
        ShapeCase{"HullOfAScaledCube",
                  [](GameObject& g) {
                      // The cube mesh is 1 m wide, so at scale 2 its hull reaches 1 m below the
                      // origin.
                      g.transform().SetLocalScale(glm::vec3(2));
                      g.AddComponent<MeshCollider>()->SetMesh("Cube");
                  },
                  1},
        ShapeCase{"HullOfGivenPoints",
                  [](GameObject& g) {
                      // A pyramid standing on its 2 m base, apex 1.5 m up.
                      g.AddComponent<MeshCollider>()->SetPoints(
                          {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {0, 1.5f, 0}});
                  },
                  0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(MeshColliders, UnknownMeshIsToldAndTakesNoPart) {
    World world{Fixtures()};
    Ground();
    // Starts before the mesh is set, so that the message about it is caught.
    LogCapture log;
    auto* go = GameObject::Create("Teapot");
    go->transform().SetPosition({0, 1, 0});
    go->AddComponent<MeshCollider>()->SetMesh("Teapot");
    Body(go);
    // One second of falling from y 1. Any shape touching the ground would have stopped it above 0.
    world.Frames(50, 0.02);
    EXPECT_TRUE(log.Contains("MeshCollider: unknown mesh 'Teapot'"));
    EXPECT_LT(go->transform().position().y, -1) << "nothing of it meets the ground";
}

TEST(MeshColliders, PrimitivesHaveTheirSizes) {
    // The plane is flat in y and the quad in z, so their sizes there are 0.
    const std::pair<const char*, glm::vec3> sizes[] = {{"Cube", {1, 1, 1}},    {"Sphere", {1, 1, 1}},
                                                       {"Capsule", {1, 2, 1}}, {"Cylinder", {1, 2, 1}},
                                                       {"Plane", {10, 0, 10}}, {"Quad", {1, 1, 0}}};
    for (auto& [name, size] : sizes) {
        const auto* points = MeshCollider::PrimitivePoints(name);
        ASSERT_NE(points, nullptr) << name;
        // Starts inside out, so that the first point replaces both corners.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (auto& p : *points) lo = glm::min(lo, p), hi = glm::max(hi, p);
        EXPECT_TRUE(glm::all(glm::epsilonEqual(hi - lo, size, 1e-5f))) << name;
        // The two corners add up to zero only when the box around the points is centred on the
        // origin.
        EXPECT_TRUE(glm::all(glm::epsilonEqual(hi + lo, glm::vec3(0), 1e-5f))) << name << " is centred";
    }
    EXPECT_EQ(MeshCollider::PrimitivePoints("Teapot"), nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Rays along +z from (0, 0.5, 0): a trigger at z 3, a box on Default at z 5, a body on OutHole at z 10.
// ---------------------------------------------------------------------------------------------------

struct RayCase {
    const char* name;
    glm::vec3 origin;
    float maxDistance;
    uint32_t mask;  // 0: the default layers
    QueryTriggerInteraction triggers;
    const char* hitName;  // null: no hit
    // Measured to the near face: a 1 m box centred at z 5 is hit after 4.5 m from z 0.
    float distance;
};

class Rays : public ::testing::TestWithParam<RayCase> {};

TEST_P(Rays, HitTheNearestColliderTheMaskAndTriggerChoiceAllow) {
    World world{Fixtures()};
    Ground();
    Box("Gate", {0, 0.5f, 3}, {1, 1, 1}, "LayerChanger", true);
    Box("Crate", {0, 0.5f, 5}, {1, 1, 1});
    // Kinematic, so that it has a body for the check on hit.rigidbody() but does not fall out of
    // the ray's way.
    Body(Box("Coin", {0, 0.5f, 10}, {1, 1, 1}, "OutHole"))->SetIsKinematic(true);
    world.Frame(0.02);
    const RayCase& c = GetParam();
    RaycastHit hit;
    // The direction is 2 long on purpose. Distances are still expected in metres, 2.5 to the gate
    // and not 1.25, so the length of the direction must not matter.
    const bool got = Physics::Raycast(c.origin, {0, 0, 2}, hit, c.maxDistance,
                                      c.mask ? c.mask : Physics::kDefaultRaycastLayers, c.triggers);
    if (!c.hitName) {
        // The message is evaluated only when the check fails, which means there was a hit and the
        // collider is set.
        EXPECT_FALSE(got) << hit.collider->gameObject().name();
        return;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.collider->gameObject().name(), c.hitName);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(hit.point, c.origin + glm::vec3(0, 0, c.distance), 1e-3f)));
    // The normal points back at the ray, out of the face it struck.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(hit.normal, glm::vec3(0, 0, -1), 1e-4f)));
    EXPECT_EQ(hit.transform(), &hit.collider->transform());
    // The coin alone was given a rigid body; for the gate and the crate a null one is expected.
    EXPECT_EQ(hit.rigidbody() != nullptr, std::string(c.hitName) == "Coin");
}

constexpr float kFar = std::numeric_limits<float>::infinity();
// With near faces at z 2.5, 4.5 and 9.5, a ray of length 4 that ignores triggers ends short of the
// crate. Started at z 5 it begins inside the crate, passes on and meets the coin after 4.5 m.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rays,
    ::testing::Values(
        RayCase{
            "TriggersHitByDefault", {0, 0.5f, 0}, kFar, 0, QueryTriggerInteraction::UseGlobal, "Gate", 2.5f},
        RayCase{"TriggersIgnored", {0, 0.5f, 0}, kFar, 0, QueryTriggerInteraction::Ignore, "Crate", 4.5f},
        RayCase{"OneLayerOnly", {0, 0.5f, 0}, kFar, 1u << 10, QueryTriggerInteraction::Collide, "Coin", 9.5f},
        RayCase{"TooShort", {0, 0.5f, 0}, 4, 0, QueryTriggerInteraction::Ignore, nullptr, 0},
        RayCase{
            "NothingOnTheMask", {0, 0.5f, 0}, kFar, 1u << 2, QueryTriggerInteraction::Collide, nullptr, 0},
        RayCase{"StartingInsideSkipsThatCollider",
                {0, 0.5f, 5},
                kFar,
                0,
                QueryTriggerInteraction::Ignore,
                "Coin",
                4.5f}),
    [](const auto& test) { return std::string(test.param.name); });

// Objects with the same hull points make their hulls once per scale; a rescaled one must not change
// the others, nor its later rescales (made in place) an earlier one's, and a hull stays while any object
// still uses it.
TEST(HullsOfTheSamePoints, KeepTheirOwnSizesThroughRescalesAndRemovals) {
    World world{Fixtures()};
    const std::vector<glm::vec3> cube = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                                         {0.5f, 0.5f, -0.5f},   {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                         {-0.5f, 0.5f, 0.5f},   {0.5f, 0.5f, 0.5f}};
    // Each object gets its own x, so a ray straight down picks out one of them. Without the
    // kinematic flag the object has a collider but no rigid body.
    auto make = [&](const char* name, float x, float scale, bool kinematic) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition({x, 0, 0});
        go->transform().SetLocalScale(glm::vec3(scale));
        go->AddComponent<MeshCollider>()->SetPoints(cube);
        if (kinematic) Body(go)->SetIsKinematic(true);
        return go;
    };
    auto* still = make("Still", 0, 1, false);
    auto* moving = make("Moving", 5, 1, true);
    auto* large = make("Large", 10, 2, false);
    // Height of the top surface at x. A miss gives -100, far below any real height here, so a
    // missing hull fails the size checks.
    auto top = [](float x) {
        RaycastHit hit;
        return Physics::Raycast({x, 10, 0}, {0, -1, 0}, hit) ? 10 - hit.distance : -100.f;
    };
    constexpr float kMargin = 0.02f;  // a hull's margin lies outside its points
    world.Frame(0.02);
    // The first two objects have equal points and equal scale; the third has the same points at
    // twice the size.
    EXPECT_NEAR(top(0), 0.5f, kMargin);
    EXPECT_NEAR(top(5), 0.5f, kMargin);
    EXPECT_NEAR(top(10), 1.0f, kMargin);

    // Leaves the size it had in common with the still one and arrives at a size already in use.
    // Neither of the others may change by it.
    moving->transform().SetLocalScale(glm::vec3(2));  // now the size of the large one
    still->transform().SetLocalScale(glm::vec3(3));
    world.Frame(0.02);
    EXPECT_NEAR(top(0), 1.5f, kMargin);
    EXPECT_NEAR(top(5), 1.0f, kMargin);
    EXPECT_NEAR(top(10), 1.0f, kMargin);

    // Scaled again and again, as a tween does: each keeps its own size, step after step.
    for (float scale : {1.5f, 1.2f, 2.5f}) {
        moving->transform().SetLocalScale(glm::vec3(scale));
        still->transform().SetLocalScale(glm::vec3(scale + 1));
        world.Frame(0.02);
        EXPECT_NEAR(top(0), (scale + 1) / 2, kMargin) << scale;
        EXPECT_NEAR(top(5), scale / 2, kMargin) << scale;
        EXPECT_NEAR(top(10), 1.0f, kMargin) << scale;
    }

    Object::Destroy(large);
    Object::Destroy(moving);
    world.Frames(2, 0.02);
    // The still one was last scaled to 3.5, half of which is 1.75. Removing the other two must
    // leave its hull alone.
    EXPECT_NEAR(top(0), 1.75f, kMargin);
    EXPECT_LT(top(10), -10) << "the large one is gone";
}

TEST(RaysAfterMoves, SeeWhereThingsAreNow) {
    World world{Fixtures()};
    auto* crate = Box("Crate", {0, 0, 5}, {1, 1, 1});
    world.Frame(0.02);
    crate->transform().SetPosition({0, 0, 8});  // moved by hand since the last step
    RaycastHit hit;
    // No frame has run since the move, so the query itself must take in the new place: 8 less half
    // the box is 7.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    auto* added = Box("Added", {0, 0, 3}, {1, 1, 1});  // added since the last step
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Added");
    // Switching the nearer box off also counts at once, and the ray reaches the crate again.
    added->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Crate");
}

}  // namespace
