// Routines across frames: scaled and real waits, timeScale 0, end of frame, nesting, stopping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/time/Time.h"

using namespace Engine;

namespace {

// Pins down the frame on which a routine resumes after a wait, and what ends it early. Tests start
// coroutines on a Host component, which run at once up to their first co_await. They then step the
// World by hand and compare the Host's log with the expected entries. An entry joins a text to the
// frame number, so a comparison covers both the order of events and their timing.
class Host : public Component {
public:
    std::vector<std::string> log;
    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount())); }
};

Routine Waits(Host* h) {
    h->Note("begin");
    co_await WaitForSeconds{0.1f};
    h->Note("scaled");
    co_await WaitForSecondsRealtime{0.1f};
    h->Note("real");
    co_await NextFrame{};
    h->Note("next");
    co_await WaitForEndOfFrame{};
    h->Note("end");
}

class RoutineTest : public ::testing::Test {
protected:
    // Must stay above host: members initialise in declaration order, so the world exists before
    // GameObject::Create runs.
    World world;
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
};

TEST_F(RoutineTest, RunsAtOnceThenResumesAsTimePasses) {
    host->StartRoutine(Waits(host));
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin@0"}));
    world.Frames(10, 0.02);
    // At 0.02 s a frame, 0.1 s takes 5 frames, and the second wait starts counting only when the
    // first ends, hence 5 and then 10.
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin@0", "scaled@5", "real@10"}));
    world.Frames(2, 0.02);
    // The end-of-frame wait begun during frame 11 resumes in that same frame, so both entries
    // carry 11.
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin@0", "scaled@5", "real@10", "next@11", "end@11"}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsOnly) {
    Time::SetTimeScale(0);
    // The host is passed as a parameter because parameters are copied into the coroutine frame. A
    // capture would live in the temporary lambda, which is gone by the first resume.
    host->StartRoutine([](Host* h) -> Routine {
        co_await WaitForSeconds{0.05f};
        h->Note("scaled");
    }(host));
    host->StartRoutine([](Host* h) -> Routine {
        co_await WaitForSecondsRealtime{0.05f};
        h->Note("real");
    }(host));
    world.Frames(10, 0.02);
    // 0.05 s at 0.02 s a frame is 2.5 frames, so the real wait ends on frame 3.
    EXPECT_EQ(host->log, (std::vector<std::string>{"real@3"}));
    Time::SetTimeScale(1);
    world.Frames(3, 0.02);
    EXPECT_EQ(host->log.back(), "scaled@13");
}

Routine Child(Host* h, int n) {
    for (int i = 0; i < n; ++i) {
        h->Note("child" + std::to_string(i));
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, AwaitedRoutineRunsInsideAndParentGoesOnWhenItEnds) {
    host->StartRoutine([](Host* h) -> Routine {
        h->Note("parent");
        co_await Child(h, 2);
        h->Note("after");
    }(host));
    world.Frames(3, 0.02);
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent@0", "child0@0", "child1@1", "after@2"}));
}

TEST_F(RoutineTest, StoppingOneOrAllAndDeactivationEndRoutines) {
    // The name is taken by value so that the suspended coroutine owns its text.
    auto ticker = [](Host* h, std::string name) -> Routine {
        while (true) {
            h->Note(name);
            co_await NextFrame{};
        }
    };
    RoutineHandle a = host->StartRoutine(ticker(host, "a"));
    host->StartRoutine(ticker(host, "b"));
    host->StopRoutine(a);
    world.Frame(0.02);
    EXPECT_EQ(host->log, (std::vector<std::string>{"a@0", "b@0", "b@1"}));
    host->gameObject().SetActive(false);
    world.Frames(2, 0.02);
    EXPECT_EQ(host->log.size(), 3u) << "deactivating the object stops its routines";
    host->gameObject().SetActive(true);
    EXPECT_FALSE(host->StartRoutine(ticker(host, "c")).id == 0);
    host->StopAllRoutines();
    world.Frame(0.02);
    // c logged once at its start on frame 3; another entry would mean it outlived StopAllRoutines.
    EXPECT_EQ(host->log.back(), "c@3");
}

TEST_F(RoutineTest, RoutineThatStopsItselfOrDestroysItsOwnerEndsCleanly) {
    host->StartRoutine([](Host* h) -> Routine {
        co_await NextFrame{};
        h->StopAllRoutines();  // destroyed only after it suspends
        h->Note("after-stop");
        co_await NextFrame{};
        h->Note("never");
    }(host));
    world.Frames(3, 0.02);
    EXPECT_EQ(host->log, (std::vector<std::string>{"after-stop@1"}));

    auto* other = GameObject::Create("Other")->AddComponent<Host>();
    other->StartRoutine([](Host* h) -> Routine {
        co_await NextFrame{};
        Object::Destroy(&h->gameObject());
        co_await NextFrame{};
        h->Note("never");
    }(other));
    world.Frames(3, 0.02);
    EXPECT_EQ(GameObject::Find("Other"), nullptr);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    int counter = 0;
    host->StartRoutine([](Host* h, int* c) -> Routine {
        co_await WaitUntil{[c] { return *c >= 3; }};
        h->Note("done");
    }(host, &counter));
    // The counter rises before the frame runs, so the condition first holds on frame 3.
    for (int i = 0; i < 5; ++i) {
        ++counter;
        world.Frame(0.02);
    }
    EXPECT_EQ(host->log, (std::vector<std::string>{"done@3"}));
}

}  // namespace
