// Order of component callbacks, objects made and destroyed mid-frame, activation of hierarchies.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Recorder.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"

using namespace Engine;
using EngineTest::Journal;
using EngineTest::Recorder;
using Lines = std::vector<std::string>;

namespace {

// Runs small object trees through single frames and compares the calls their Recorder components
// write with the expected order. Components share one journal, so a line's place shows the order
// between objects as well as within one. Take empties the journal, so each comparison covers what
// happened since the previous one. Ref handles show whether an object still exists without keeping
// it alive.
class Lifecycle : public ::testing::Test {
protected:
    Journal j;  // outlives the world, whose end still writes to it
    World world;
    // 0.02 s is one fixed step, so a frame brings one FixedUpdate at normal time scale.
    void Frame() { world.Frame(0.02); }
};

TEST_F(Lifecycle, NewComponentWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject::Create("A")->AddComponent<Recorder>(&j, "A");
    EXPECT_EQ(j.Take(), (Lines{"A.Awake", "A.OnEnable"}));
    Frame();
    EXPECT_EQ(j.Take(), (Lines{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    Frame();
    EXPECT_EQ(j.Take(), (Lines{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectMadeDuringUpdateWakesThereAndStartsNextFrame) {
    auto* a = GameObject::Create("A")->AddComponent<Recorder>(&j, "A");
    Frame();
    j.Take();
    a->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        GameObject::Create("B")->AddComponent<Recorder>(&j, "B");
    };
    Frame();
    // B wakes inside AddComponent, between A's Update and LateUpdate. Its own Start, Update and
    // LateUpdate are all held until the next frame, where Start comes before every other call.
    EXPECT_EQ(j.Take(), (Lines{"A.FixedUpdate", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"}));
    Frame();
    EXPECT_EQ(j.Take(), (Lines{"B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                               "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrame) {
    auto* a = GameObject::Create("A")->AddComponent<Recorder>(&j, "A");
    auto* bObj = GameObject::Create("B");
    bObj->AddComponent<Recorder>(&j, "B");
    Ref<GameObject> b(bObj);
    Frame();
    j.Take();
    a->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        Object::Destroy(b.Get());
        EXPECT_TRUE(b) << "still there until the frame ends";
        EXPECT_TRUE(b->IsDestroying());
    };
    Frame();
    // B was marked for destruction during A's Update and still gets its own Update and LateUpdate.
    // OnDisable and OnDestroy follow only after the last LateUpdate.
    EXPECT_EQ(j.Take(), (Lines{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate",
                               "B.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_FALSE(b);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyCountsScaledTime) {
    Ref<GameObject> a(GameObject::Create("A"));
    // Two frames reach 0.04 s, short of 0.05 s, so the object lives; the third reaches 0.06 s and
    // removes it.
    Object::Destroy(a.Get(), 0.05f);
    Frame();
    Frame();
    EXPECT_TRUE(a);
    Frame();
    EXPECT_FALSE(a);
}

TEST_F(Lifecycle, InactiveParentHoldsBackAwakeUntilActivated) {
    auto* parent = GameObject::Create("P");
    // The parent must be inactive before the Recorder is added, since on an active object Awake
    // would run inside AddComponent.
    parent->SetActive(false);
    auto* child = GameObject::Create("C", &parent->transform());
    child->AddComponent<Recorder>(&j, "C");
    // The child's own switch stays on; only the parent's state makes it inactive in the hierarchy.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    Frame();
    EXPECT_TRUE(j.Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(j.Take(), (Lines{"C.Awake", "C.OnEnable"}));
    Frame();
    EXPECT_EQ(j.Take(), (Lines{"C.Start", "C.FixedUpdate", "C.Update", "C.LateUpdate"}));

    parent->SetActive(false);
    EXPECT_EQ(j.Take(), (Lines{"C.OnDisable"}));
    Frame();
    EXPECT_TRUE(j.Take().empty());

    parent->SetActive(true);  // a second activation wakes and starts nothing again
    Frame();
    EXPECT_EQ(j.Take(), (Lines{"C.OnEnable", "C.FixedUpdate", "C.Update", "C.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentStartsWhenFirstEnabled) {
    auto* r = GameObject::Create("A")->AddComponent<Recorder>(&j, "A");
    // Awake and OnEnable already ran in AddComponent, so disabling now holds back Start and the
    // updates but cannot undo the waking.
    r->SetEnabled(false);
    Frame();
    EXPECT_EQ(j.Take(), (Lines{"A.Awake", "A.OnEnable", "A.OnDisable"}));
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(j.Take(), (Lines{"A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingParentTakesChildrenDisableInnermostFirst) {
    auto* p = GameObject::Create("P");
    p->AddComponent<Recorder>(&j, "P");
    auto* c = GameObject::Create("C", &p->transform());
    c->AddComponent<Recorder>(&j, "C");
    Ref<GameObject> child(c);
    j.Take();
    Object::Destroy(p);
    // A frame of zero length still carries out pending destruction at its end.
    world.Frame(0);
    const Lines got = j.Take();
    // The frame may write other calls before the teardown, so only the last four lines are
    // compared.
    const Lines tail(got.end() - 4, got.end());
    // The two passes run in opposite directions: disabling goes from child to parent, OnDestroy
    // from parent to child.
    EXPECT_EQ(tail, (Lines{"C.OnDisable", "P.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_FALSE(child);
}

TEST_F(Lifecycle, RefReadsNullAfterDestructionAndNeverFindsALaterObject) {
    Ref<GameObject> first(GameObject::Create("First"));
    Object::Destroy(first.Get());
    Frame();
    EXPECT_FALSE(first);
    auto* second = GameObject::Create("Second");  // may reuse the slot
    EXPECT_FALSE(first);
    EXPECT_NE(first.Get(), second);
}

TEST_F(Lifecycle, FocusReachesOnlyActiveComponents) {
    GameObject::Create("A")->AddComponent<Recorder>(&j, "A");
    auto* b = GameObject::Create("B");
    b->AddComponent<Recorder>(&j, "B");
    b->SetActive(false);
    // Drops the waking lines and B's OnDisable, leaving only the focus calls to compare.
    j.Take();
    world.SetFocus(false);
    world.SetFocus(true);
    EXPECT_EQ(j.Take(), (Lines{"A.Unfocus", "A.Focus"}));
}

// Throws on each Update, so the frame loop has to catch the exception around the single component
// and carry on.
class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(Lifecycle, AFailingUpdateIsLoggedAndOthersStillRun) {
    LogCapture log;
    // Made before A, so its Update comes first and A's later lines show that the frame went on
    // past the failure.
    GameObject::Create("Bad")->AddComponent<Thrower>();
    GameObject::Create("A")->AddComponent<Recorder>(&j, "A");
    Frame();
    EXPECT_TRUE(log.Contains("Update of 'Bad' failed: boom"));
    EXPECT_EQ(j.Take().back(), "A.LateUpdate");
}

TEST_F(Lifecycle, LookUpsByNamePathTagAndType) {
    auto* level = GameObject::Create("Level");
    auto* walls = GameObject::Create("Walls", &level->transform());
    auto* hidden = GameObject::Create("Hidden", &walls->transform());
    hidden->SetTag("Secret");
    // Without a journal this Recorder writes nothing; it serves only as a type to look for.
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    walls->SetTag("Wall");

    EXPECT_EQ(GameObject::Find("Walls"), walls);
    EXPECT_EQ(GameObject::Find("Level/Walls"), walls);
    EXPECT_EQ(GameObject::Find("/Walls"), nullptr) << "a leading slash asks for a root";
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "inactive objects are not found by name";
    EXPECT_EQ(level->transform().Find("Walls/Hidden"), &hidden->transform()) << "but are by transform path";
    EXPECT_EQ(GameObject::FindWithTag("Wall"), walls);
    EXPECT_EQ(GameObject::FindWithTag("Secret"), nullptr);
    // The only Recorder sits on an inactive object, so the searches find it just when asked to
    // include inactive ones.
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(GameObject::FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_NE(level->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(level->GetComponentInChildren<Recorder>(false), nullptr);
    EXPECT_EQ(hidden->GetComponentInParent<Transform>(true), &hidden->transform());
}

// --- time ---

TEST(WorldTime, FixedStepsFollowScaledTimeAndCatchUpWithinTheCap) {
    Journal j;  // outlives the world, whose end still writes to it
    World world;
    GameObject::Create("A")->AddComponent<Recorder>(&j, "A");
    // Counts the fixed steps since the last call, because Take empties the journal each time.
    auto fixedSteps = [&] {
        int n = 0;
        for (auto& l : j.Take()) n += l == "A.FixedUpdate";
        return n;
    };
    // With steps of 0.02 s, 0.05 s gives two steps and leaves 0.01 s. The next frame then has 0.06
    // s to spend and gives three.
    world.Frame(0.05);
    EXPECT_EQ(fixedSteps(), 2);
    world.Frame(0.05);
    EXPECT_EQ(fixedSteps(), 3) << "the 0.01 s left over carries into the next frame";
    Time::SetTimeScale(0);
    world.Frame(0.05);
    EXPECT_EQ(fixedSteps(), 0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
    Time::SetTimeScale(1);
    world.Frame(10);  // a long stall: scaled time advances at most maximumDeltaTime
    EXPECT_NEAR(Time::deltaTime(), 1.f / 3, 1e-6);
    // A third of a second holds about 16.7 steps of 0.02 s, so 18 is a bound with a little room;
    // without the cap, 10 s would ask for 500.
    EXPECT_LE(fixedSteps(), 18);
    // Real time ignores both the pause and the cap: 3 × 0.05 + 10 = 10.15 s.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 10.15, 1e-9);
    EXPECT_EQ(Time::frameCount(), 4);
}

}  // namespace
