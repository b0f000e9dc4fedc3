// Sleeping bodies: what wakes them and what does not, which bodies keep each other awake, and what the
// sleep threshold means for a turning body.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

class Sleeping : public ::testing::Test {
protected:
    World world{Fixtures()};
    GameObject* ground = Ground();

    GameObject* Ball(const std::string& name, const glm::vec3& at, float radius,
                     Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->transform().SetPosition(at);
        go->SetLayer(Layer("OutHole"));
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        return go;
    }
    int Awake() { return world.Service<PhysicsWorld>().TakeCensus().awakeBodies; }
};

// A level's root set to the placement it already has, or moved and moved back before the next step,
// leaves its sleeping bodies asleep; a real move wakes them.
TEST_F(Sleeping, BodiesUnderARootThatEndsWhereItWasSleepOn) {
    struct Case {
        const char* what;
        std::function<void(Transform&, glm::vec3)> change;  // the root and where it stands
        bool wakes;
    };
    const Case cases[] = {
        {"scale set to what it is",
         [](Transform& t, glm::vec3) {
             t.SetLocalScale({1, 1, 1});
         },
         false},
        {"position set to what it is", [](Transform& t, glm::vec3 at) { t.SetPosition(at); }, false},
        {"moved and moved back",
         [](Transform& t, glm::vec3 at) {
             t.SetPosition(at + glm::vec3(0, 0, 1));
             t.SetPosition(at);
         },
         false},
        {"moved", [](Transform& t, glm::vec3 at) { t.SetPosition(at + glm::vec3(0, 0, 0.5f)); }, true},
    };
    float z = -15;
    for (const Case& c : cases) {
        const glm::vec3 at(0, 0, z += 6);
        auto* root = GameObject::Create("Level");
        root->transform().SetPosition(at);
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 3; ++i) {
            const glm::vec3 p = at + glm::vec3(3.f * static_cast<float>(i), 0.5f, 0);
            bodies.push_back(Body(Ball("Coin", p, 0.5f, &root->transform())));
            bodies.back()->Sleep();
        }
        world.Frames(2, 0.02);
        c.change(root->transform(), at);
        world.Frame(0.02);
        for (Rigidbody* rb : bodies) EXPECT_EQ(rb->IsSleeping(), !c.wakes) << c.what;
    }
}

// An awake body keeps what it touches awake, not what merely lies close by: crates 3 cm apart have
// overlapping bounding boxes, yet each sleeps on its own.
TEST_F(Sleeping, OnlyTouchingBodiesKeepEachOtherAwake) {
    Rigidbody* restless = Body(Box("Restless", {0, 0.5f, 0}, {1, 1, 1}, "OutHole"));
    restless->SetSleepThreshold(0);  // as an object inside the hole is
    Rigidbody* near = Body(Box("Near", {1.03f, 0.5f, 0}, {1, 1, 1}, "OutHole"));
    Rigidbody* stacked = Body(Box("Stacked", {0, 1.5f, 0}, {1, 1, 1}, "OutHole"));
    for (Rigidbody* rb : {near, stacked}) rb->SetSleepThreshold(0.5f);
    world.Frames(200, 0.02);
    EXPECT_FALSE(restless->IsSleeping());
    EXPECT_TRUE(near->IsSleeping()) << "not touching: a sleeping neighbour costs nothing";
    EXPECT_FALSE(stacked->IsSleeping()) << "resting on it: kept awake with it";
    EXPECT_EQ(Awake(), 2);
}

// The threshold is kinetic energy per kilogram, turning included: a small ball spinning in place
// sleeps while its spin holds less energy than that, and stays awake with more.
TEST_F(Sleeping, ASpinSleepsBelowTheThresholdsEnergy) {
    constexpr float kRadius = 0.1f, kThreshold = 0.5f;
    // A solid ball's inertia per kilogram is 0.4 r²: energy per kilogram 0.2 r² ω².
    const float limit = std::sqrt(kThreshold / (0.2f * kRadius * kRadius));  // about 16 rad/s
    Rigidbody* slow = Body(Ball("Slow", {-1, kRadius, 0}, kRadius));
    Rigidbody* fast = Body(Ball("Fast", {1, kRadius, 0}, kRadius));
    world.Frame(0.02);
    for (auto [rb, spin] : {std::pair{slow, 0.3f * limit}, std::pair{fast, 2 * limit}}) {
        rb->SetSleepThreshold(kThreshold);
        rb->SetAngularDrag(0);
        rb->SetAngularVelocity({0, spin, 0});  // about the vertical: the ground does not brake it
    }
    world.Frames(150, 0.02);
    EXPECT_TRUE(slow->IsSleeping()) << "3 rad/s of a 0.1 m ball is little energy";
    EXPECT_FALSE(fast->IsSleeping());
}

}  // namespace
