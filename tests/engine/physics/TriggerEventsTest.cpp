// Trigger events: enter, one stay per step, exit, on both objects (and on the rigid body's object for
// a collider on a child), in a fixed order, and what happens when things go away during them.
#include <gtest/gtest.h>

#include "platform/engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

class TriggerEvents : public ::testing::Test {
protected:
    World world{Fixtures()};
    std::vector<std::string> journal;
    // A 2 m box trigger at the origin.
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, "Default", true);

    // A kinematic ball of radius 0.25 moved by hand: the zone holds it while |x| < 1.25.
    GameObject* Ball(const std::string& name, float x) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition({x, 0, 0});
        go->AddComponent<SphereCollider>()->SetRadius(0.25f);
        Body(go)->SetIsKinematic(true);
        return go;
    }
};

TEST_F(TriggerEvents, EnterThenAStayEveryStepThenExitOnBothObjects) {
    Listen(zone, &journal, "zone");
    GameObject* ball = Ball("Ball", -3.02f);
    Listen(ball, &journal, "ball");
    // 0.1 m a step: inside from x = -1.22 (step 18) to x = 1.18 (step 42).
    for (int k = 0; k <= 46; ++k) {
        ball->transform().SetPosition({-3.02f + 0.1f * k, 0, 0});
        world.Frame(0.02);
    }
    std::vector<std::string> expected;
    for (int k = 18; k <= 43; ++k) {
        const char* what = k == 18 ? "Enter" : k == 43 ? "Exit" : "Stay";
        expected.push_back(std::string("zone: ") + what + " Ball");
        expected.push_back(std::string("ball: ") + what + " Zone");
    }
    EXPECT_EQ(journal, expected);
}

TEST_F(TriggerEvents, OneStayPerStepWhenAFrameRunsSeveralSteps) {
    auto* log = Listen(zone);
    Ball("Ball", 0);
    world.Frame(0.02);
    ASSERT_EQ(log->own, (std::vector<std::string>{"Enter Ball"}));
    world.Frame(0.1);  // five fixed steps
    EXPECT_EQ(Count(log->own, "Stay Ball"), 5);
}

TEST_F(TriggerEvents, EventsOfOneStepGoOutInTheOrderCollidersCameIntoPlay) {
    Listen(zone, &journal, "zone");
    // Created in this order, all entering in the same step.
    for (const char* name : {"B", "C", "A"}) Listen(Ball(name, 0), &journal, name);
    world.Frame(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone: Enter B", "B: Enter Zone", "zone: Enter C",
                                                 "C: Enter Zone", "zone: Enter A", "A: Enter Zone"}));
}

TEST_F(TriggerEvents, ColliderOnAChildReportsToItsObjectAndToTheRigidBodysObject) {
    // A dynamic body floating with a trigger on a child; a static wall inside the trigger. Away from
    // the zone: two triggers meet too when one has a rigid body.
    auto* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({10, 0, 0});
    Body(holder)->SetUseGravity(false);
    auto* sensor = Box("Sensor", {10, 0, 0}, {1, 1, 1}, "Default", true);
    sensor->transform().SetParent(&holder->transform());
    auto* wall = Box("Wall", {10.5f, 0, 0}, {0.4f, 3, 3});
    Listen(holder, &journal, "holder");
    Listen(sensor, &journal, "sensor");
    Listen(wall, &journal, "wall");
    world.Frame(0.02);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"sensor: Enter Wall", "holder: Enter Wall", "wall: Enter Sensor"}));
    ASSERT_NE(sensor->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

// A class that takes its handlers from its base hears everything the base hears; one that handles
// only exits hears only exits.
class InheritedLog : public TriggerLog {};
class ExitsOnly : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    void OnTriggerExit(Collider& other) override {
        journal->push_back("exits only: Exit " + other.gameObject().name());
    }
};

TEST_F(TriggerEvents, ComponentsHearTheEventsTheirClassHandlesInheritedOrOwn) {
    GameObject* ball = Ball("Ball", 0);
    auto* inherited = ball->AddComponent<InheritedLog>();
    inherited->journal = &journal;
    inherited->label = "inherited";
    ball->AddComponent<ExitsOnly>()->journal = &journal;
    world.Frame(0.02);
    world.Frame(0.02);
    ball->transform().SetPosition({3, 0, 0});
    world.Frame(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"inherited: Enter Zone", "inherited: Stay Zone",
                                                 "inherited: Exit Zone", "exits only: Exit Zone"}));
}

TEST_F(TriggerEvents, StaticTriggerIgnoresStaticColliders) {
    auto* log = Listen(zone);
    Box("Wall", {0.5f, 0, 0}, {0.4f, 3, 3});
    world.Frames(3, 0.02);
    EXPECT_TRUE(log->own.empty()) << "a trigger reports what has a rigid body on one side";
}

// Whatever takes a collider out of play sends the other side its exit at once; the side that goes
// hears nothing.
struct GoneCase {
    const char* name;
    std::function<void(GameObject*)> takeOut;
    bool atEndOfFrame;  // destruction waits for the end of the frame
};

class TriggerEventsGone : public TriggerEvents, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(TriggerEventsGone, OtherSideGetsItsExitAtOnce) {
    auto* zoneLog = Listen(zone);
    GameObject* ball = Ball("Ball", 0);
    auto* ballLog = Listen(ball);
    world.Frames(2, 0.02);
    ASSERT_EQ(zoneLog->own, (std::vector<std::string>{"Enter Ball", "Stay Ball"}));
    GetParam().takeOut(ball);
    if (GetParam().atEndOfFrame) world.Frame(0.02);
    EXPECT_EQ(zoneLog->own.back(), "Exit Ball");
    if (!GetParam().atEndOfFrame) {
        EXPECT_EQ(ballLog->own.back(), "Stay Zone") << "the side that goes hears nothing";
    }
    const size_t heard = zoneLog->own.size();
    world.Frames(3, 0.02);
    EXPECT_EQ(zoneLog->own.size(), heard) << "nothing after the exit";
    EXPECT_EQ(world.Service<PhysicsWorld>().triggerContactCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerEventsGone,
    ::testing::Values(GoneCase{"ColliderDisabled",
                               [](GameObject* b) { b->GetComponent<SphereCollider>()->SetEnabled(false); },
                               false},
                      GoneCase{"ObjectDeactivated", [](GameObject* b) { b->SetActive(false); }, false},
                      GoneCase{"ObjectDestroyed", [](GameObject* b) { Object::Destroy(b); }, true},
                      GoneCase{"ParentDestroyed",
                               [](GameObject* b) {
                                   auto* parent = GameObject::Create("Parent");
                                   b->transform().SetParent(&parent->transform());
                                   Object::Destroy(parent);
                               },
                               true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TriggerEvents, HandlersMayDestroyAndDisableWhatTheyAreTold) {
    // The zone destroys the first ball when it enters; the second ball switches the zone off when it
    // enters.
    auto* zoneLog = Listen(zone, &journal, "zone");
    zoneLog->react = [](const char* what, Collider& other) {
        if (std::string(what) == "Enter" && other.gameObject().name() == "First")
            Object::Destroy(&other.gameObject());
    };
    GameObject* first = Ball("First", 0);
    GameObject* second = Ball("Second", 0);
    auto* secondLog = Listen(second, &journal, "second");
    secondLog->react = [this](const char* what, Collider&) {
        if (std::string(what) == "Enter") zone->SetActive(false);
    };
    Ref<GameObject> firstRef(first), secondRef(second);
    world.Frame(0.02);
    EXPECT_FALSE(firstRef) << "destroyed at the end of the frame";
    // The second ball turned the zone off inside its own enter: it hears the zone's exit at once, and
    // the zone hears nothing more.
    EXPECT_EQ(journal, (std::vector<std::string>{"zone: Enter First", "zone: Enter Second",
                                                 "second: Enter Zone", "second: Exit Zone"}));
    world.Frames(3, 0.02);
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_EQ(world.Service<PhysicsWorld>().objectCount(), 1) << "only the second ball is left in Bullet";
}

TEST_F(TriggerEvents, GrowingTheTriggersObjectGrowsTheTrigger) {
    auto* log = Listen(zone);
    Ball("Ball", 2);
    world.Frames(2, 0.02);
    EXPECT_TRUE(log->own.empty());
    zone->transform().SetLocalScale(glm::vec3(3));  // now 6 m across
    world.Frame(0.02);
    EXPECT_EQ(log->own, (std::vector<std::string>{"Enter Ball"}));
}

TEST_F(TriggerEvents, TriggerMovedWithItsParentFollows) {
    auto* log = Listen(zone);
    auto* carrier = GameObject::Create("Carrier");
    zone->transform().SetParent(&carrier->transform());
    Ball("Ball", 5);
    world.Frame(0.02);
    carrier->transform().SetPosition({5, 0, 0});
    world.Frame(0.02);
    EXPECT_EQ(log->own, (std::vector<std::string>{"Enter Ball"}));
}

}  // namespace
