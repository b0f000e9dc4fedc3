// What assets say about physics: the project settings with the collision matrix, and rigid bodies and
// colliders placed by scene files with their fields.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/engine/io/Log.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/CollisionMatrix.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/SceneManager.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Faulty entries in a collision matrix are reported while the good ones still apply, first on a
// matrix read directly and then through a project folder with its own settings. Physics is asked
// for the resulting values, and boxes are dropped to show that the matrix really steers contacts.
// The last test loads a scene file, compares the fields of its components with the expected ones,
// and then lets the bodies fall to see them work together. In each test the World is built before
// the first layer or physics query.
TEST(CollisionMatrixRead, IgnoresListedPairsByNameOrNumberAndTellsWhatItCannotRead) {
    World world{Fixtures()};
    CollisionMatrix m;
    std::vector<std::string> errors;
    m.Read(
        nlohmann::ordered_json::parse(R"({ "ignore": [ ["Default", "InHole"], [4, 5], ["InHole", "Nowhere"],
                                              ["UI"], 7 ] })"),
        errors);
    EXPECT_FALSE(m.Collides(0, 9));
    EXPECT_FALSE(m.Collides(9, 0)) << "the matrix is symmetric";
    EXPECT_FALSE(m.Collides(4, 5));
    EXPECT_TRUE(m.Collides(9, 9));
    EXPECT_TRUE(m.Collides(0, 10));
    // Only the pair of layers 0 and 9 involves layer 0, so every bit but bit 9 stays set.
    EXPECT_EQ(m.MaskOf(0), ~(1u << 9));
    // The index counts all entries of the list from 0, good ones included, so the first faulty
    // entry here is number 2.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          R"(collisionMatrix.ignore[2] names an unknown layer (["InHole","Nowhere"]))",
                          "collisionMatrix.ignore[3] must be two layers",
                          "collisionMatrix.ignore[4] must be two layers"}));
}

TEST(PhysicsSettings, ComeFromTheProjectAsset) {
    // Made before the world, so that messages written while the settings load are caught.
    LogCapture log;
    WorldOptions o;
    o.assetRoot = std::string(HOLE_TEST_FIXTURES) + "/physics/custom";
    World world{o};
    EXPECT_TRUE(glm::all(glm::epsilonEqual(Physics::gravity(), glm::vec3(0, -20, 0), 1e-6f)));
    EXPECT_FALSE(Physics::queriesHitTriggers());
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layer("OutHole"), Layer("OutHole")));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layer("LayerChanger"), Layer("OutHole")));
    // The usual fixtures keep these two layers apart. Here they meet, so the lists of the two
    // projects are not mixed.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layer("Default"), Layer("InHole")));
    auto* go = GameObject::Create("Body");
    // Nothing sets a threshold on this body, so the value can only be a default.
    EXPECT_FLOAT_EQ(go->AddComponent<Rigidbody>()->sleepThreshold(), 0.25f) << "the project's default";
    EXPECT_TRUE(
        log.Contains("ProjectSettings/Physics.json: collisionMatrix.ignore[1] names an unknown layer"));
    EXPECT_TRUE(log.Contains("ProjectSettings/Physics.json: collisionMatrix.ignore[2] must be two layers"));
}

TEST(PhysicsSettings, TwoObjectsOnLayersThatDoNotMeetPassThroughEachOther) {
    WorldOptions o;
    o.assetRoot = std::string(HOLE_TEST_FIXTURES) + "/physics/custom";
    World world{o};
    Ground();
    auto* lower = Box("Lower", {0, 0.5f, 0}, {1, 1, 1}, "OutHole");
    Body(lower);
    auto* upper = Box("Upper", {0, 2, 0}, {1, 1, 1}, "OutHole");
    Body(upper);
    world.Frames(100, 0.02);
    // Both boxes end at the same height, one inside the other, each standing on the ground.
    EXPECT_NEAR(upper->transform().position().y, 0.5f, 0.02f) << "OutHole ignores OutHole here";
    upper->SetLayer(Layer("Default"));
    // Lifted clear of the lower box before the next step, because on the new layer the two do
    // collide. The lower one's top is at 1, so the upper one's centre comes to rest at 1.5.
    upper->transform().SetPosition({0, 2, 0});
    world.Frames(100, 0.02);
    EXPECT_NEAR(upper->transform().position().y, 1.5f, 0.02f) << "on Default it lands on top";
}

TEST(PhysicsScenes, PlaceBodiesAndCollidersWithTheirFields) {
    World world{Fixtures()};
    Scene scene = SceneManager::LoadScene("Assets/physics/Crate.scene");
    ASSERT_TRUE(scene.isLoaded());
    GameObject* crate = GameObject::Find("Crate");
    auto* rb = crate->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass(), 50);
    EXPECT_FLOAT_EQ(rb->drag(), 0.1f);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0.05f);
    EXPECT_FLOAT_EQ(rb->sleepThreshold(), 0.5f);
    EXPECT_EQ(rb->constraints(),
              RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX);
    EXPECT_EQ(rb->collisionDetectionMode(), CollisionDetectionMode::Continuous);
    auto* box = crate->GetComponent<BoxCollider>();
    EXPECT_EQ(box->center(), glm::vec3(0, 0.5f, 0));
    auto* handle = GameObject::Find("Crate/Handle")->GetComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(handle->radius(), 0.25f);
    EXPECT_FLOAT_EQ(handle->height(), 1.5f);
    // Direction 2 is the z axis.
    EXPECT_EQ(handle->direction(), 2);
    EXPECT_EQ(GameObject::Find("Crate/Lid")->GetComponent<MeshCollider>()->mesh(), "Cylinder");
    auto* gate = GameObject::Find("Gate")->GetComponent<SphereCollider>();
    EXPECT_TRUE(gate->isTrigger());
    EXPECT_FLOAT_EQ(gate->radius(), 1.5f);
    auto* post = GameObject::Find("Post")->GetComponent<Rigidbody>();
    EXPECT_TRUE(post->isKinematic());
    EXPECT_FALSE(post->useGravity());
    EXPECT_EQ(post->constraints(), RigidbodyConstraints::FreezeAll);

    // The crate and its children are one body; the gate sees it go by.
    auto* gateLog = Listen(&gate->gameObject());
    world.Frames(150, 0.02);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    // The handle is a child with its own collider, yet it reports the body of its parent.
    EXPECT_EQ(handle->attachedRigidbody(), rb);
    // The box is centred 0.5 up and reaches 0.5 down from there, so its underside is level with
    // the origin.
    EXPECT_NEAR(crate->transform().position().y, 0, 0.02f) << "its box hangs 0.5 above its origin";
    // Stops the test here if nothing was logged, since front() on an empty vector is undefined.
    ASSERT_FALSE(gateLog->own.empty());
    EXPECT_EQ(gateLog->own.front(), "Enter Crate");
}

}  // namespace
