/*
 * Plays tweens and sequences in a small engine world and checks the values, callbacks and handle
 * states they show at chosen times. Frames of a fixed length drive the clock, and the tweens step
 * with those frames, so each expected number can be worked out by hand from start, end, duration
 * and ease. Most tests make a tween on the shared target, run to a time and read the transform
 * back. Times given to the run helper are absolute, so they must rise within a test and count on a
 * clock that reads zero when the world is new.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/Tween.h"

using Engine::GameObject;
using Engine::Transform;
using Tween::Ease;
using Tween::LoopType;
using Tween::Tweener;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // Must stay declared before go and t: members are initialised in order, and the object is
    // created in the world that has to exist by then.
    Engine::World world;
    GameObject* go = GameObject::Create("Target");
    // A raw pointer into go's transform. Once a test destroys go, it must use only its tween
    // handles and no longer read t or X().
    Transform* t = &go->transform();

    // Frames of 0.25 s until `seconds` have passed since the tweens were made (before the first frame).
    void RunTo(double seconds) {
        while (Engine::Time::time() < seconds - 1e-9) world.Frame(0.25);
    }
    float X() const { return t->localPosition().x; }
};

// ===================================================================================================
// values at chosen times
// ===================================================================================================

struct TimedCase {
    const char* name;
    // Gets a newly created transform, so a case may first move it, as the relative one does.
    std::function<Tweener(Transform*)> make;         // a tween of the local x from 0
    // The times must rise and be multiples of 0.25, because RunTo cannot go back and stops only on
    // frame edges.
    std::vector<std::pair<double, float>> expected;  // (seconds, x)
};

// OutQuad is 1 - (1 - p)^2, so a quarter of the way gives 0.4375, or 4.375 of 10. In the endless
// yoyo, 3.25 s lies 0.25 s into the fourth loop, which runs backwards: p is 0.75 and x is 9.375.
// After ten loops, an even number, x is back at 0.
TEST_F(TweenTest, ValuesAtChosenTimes) {
    const TimedCase cases[] = {
        {"linear",
         [](Transform* tr) { return Tween::DOLocalMoveX(tr, 10, 1).SetEase(Ease::Linear); },
         {{0.25, 2.5f}, {0.5, 5.f}, {1.0, 10.f}, {1.5, 10.f}}},
        {"OutQuad is the default",
         [](Transform* tr) { return Tween::DOLocalMoveX(tr, 10, 1); },
         {{0.25, 4.375f}, {0.5, 7.5f}, {1.0, 10.f}}},
        {"delay",
         [](Transform* tr) { return Tween::DOLocalMoveX(tr, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f); },
         {{0.25, 0.f}, {0.5, 0.f}, {1.0, 5.f}, {1.5, 10.f}}},
        {"three restarting loops",
         [](Transform* tr) { return Tween::DOLocalMoveX(tr, 10, 1).SetEase(Ease::Linear).SetLoops(3); },
         {{0.5, 5.f}, {1.25, 2.5f}, {2.75, 7.5f}, {3.0, 10.f}, {3.5, 10.f}}},
        {"yoyo twice",
         [](Transform* tr) {
             // Two loops are one trip out and one back, so the tween rests at its start: at 1.25 s
             // it is a quarter of the way back, 7.5, and from 2 s on it is 0.
             return Tween::DOLocalMoveX(tr, 10, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
         },
         {{0.5, 5.f}, {1.25, 7.5f}, {1.75, 2.5f}, {2.0, 0.f}, {2.5, 0.f}}},
        {"yoyo forever with an ease runs the ease backwards",
         [](Transform* tr) { return Tween::DOLocalMoveX(tr, 10, 1).SetLoops(-1, LoopType::Yoyo); },
         {{0.25, 4.375f}, {1.75, 4.375f}, {3.25, 9.375f}, {10.0, 0.f}}},
        {"relative",
         [](Transform* tr) {
             // The start is 2 and the relative end adds 3 to it, so the tween runs to 5 and passes
             // 3.5 at half time.
             tr->SetLocalPosition({2, 0, 0});
             return Tween::DOLocalMoveX(tr, 3, 1).SetEase(Ease::Linear).SetRelative();
         },
         {{0.5, 3.5f}, {1.0, 5.f}}},
        {"no duration ends on the first step",
         [](Transform* tr) { return Tween::DOLocalMoveX(tr, 10, 0); },
         {{0.25, 10.f}}},
    };
    for (const auto& c : cases) {
        // A new object for each case keeps the endless yoyo, which is still running when later
        // cases play, away from their values.
        Transform* tr = &GameObject::Create(c.name)->transform();
        // The cases share one world and one clock, so the times in the table count from the moment
        // this case's tween is made.
        const double t0 = Engine::Time::time();
        // The returned handle is dropped and the tween plays on: its life does not depend on a
        // Tweener being kept.
        c.make(tr);
        for (auto [at, x] : c.expected) {
            RunTo(t0 + at);
            EXPECT_NEAR(tr->localPosition().x, x, 1e-4f) << c.name << " at " << at;
        }
    }
}

TEST_F(TweenTest, FinishedTweenIsRemovedAndCallsBackOnce) {
    int updates = 0, completes = 0, kills = 0;
    Tweener tw = Tween::DOLocalMoveX(t, 10, 1)
                     .OnUpdate([&] { ++updates; })
                     .OnComplete([&] { ++completes; })
                     .OnKill([&] { ++kills; });
    RunTo(0.5);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_TRUE(tw.IsPlaying());
    // Runs four frames past the end at 1 s, so a callback that fired again after completion would
    // raise the counts.
    RunTo(2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(updates, 4);  // 0.25, 0.5, 0.75 and 1.0
    EXPECT_FALSE(tw.IsActive());
    // A dead handle is safe to use.
    tw.Kill();
    // On a dead handle the orders do nothing and the setters can still be chained; the queries
    // answer false and 0.
    tw.Restart();
    tw.SetEase(Ease::InQuad).OnComplete([&] { ++completes; });
    EXPECT_FALSE(tw.IsPlaying());
    EXPECT_EQ(tw.Duration(), 0.f);
}

TEST_F(TweenTest, WorldAndAxisMovesScalesAndRotations) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({100, 0, 0});
    // With false the child keeps its local position, so local 0 becomes world x 100 under this
    // parent.
    t->SetParent(&parent->transform(), false);
    // The end is in world space: halfway from (100, 0, 0) to (110, 4, 0) is (105, 2, 0), which is
    // (5, 2, 0) in the parent's space.
    Tween::DOMove(t, {110, 4, 0}, 1).SetEase(Ease::Linear);
    // This tween and the next write the same local scale at the same time, so each may touch only
    // its own axis. At half time x is 2, z is 3 and y must still be 1.
    Tween::DOScaleX(t, 3, 1).SetEase(Ease::Linear);
    Tween::DOScaleZ(t, 5, 1).SetEase(Ease::Linear);
    GameObject* other = GameObject::Create("Other");
    Tween::DOScale(&other->transform(), 2.f, 1).SetEase(Ease::Linear);
    Tween::DORotate(&other->transform(), {0, 90, 0}, 1).SetEase(Ease::Linear);
    RunTo(0.5);
    EXPECT_NEAR(glm::distance(t->position(), glm::vec3(105, 2, 0)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(t->localPosition(), glm::vec3(5, 2, 0)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(t->localScale(), glm::vec3(2, 1, 3)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(other->transform().localScale(), glm::vec3(1.5f)), 0.f, 1e-5f);
    EXPECT_NEAR(other->transform().eulerAngles().y, 45.f, 1e-3f);
    RunTo(1);
    EXPECT_NEAR(other->transform().eulerAngles().y, 90.f, 1e-3f);
}

// ===================================================================================================
// sequences
// ===================================================================================================

TEST_F(TweenTest, SequenceWithAppendJoinInsertAndCallback) {
    std::vector<std::string> calls;
    // On the timeline, x runs from 0 to 1 s, y from 1 to 3 s, the joined scale from 1 to 2 s and
    // the inserted z from 0.5 to 1 s. The callback lands at 3 s, the end of the longest part.
    auto seq = Tween::Sequence()
                   .Append(Tween::DOLocalMoveX(t, 10, 1).SetEase(Ease::Linear))
                   .Append(Tween::DOLocalMoveY(t, 4, 2).SetEase(Ease::Linear))
                   .Join(Tween::DOScaleX(t, 3, 1).SetEase(Ease::Linear))
                   .Insert(0.5f, Tween::DOLocalMoveZ(t, 1, 0.5f).SetEase(Ease::Linear))
                   .AppendCallback([&] { calls.push_back("end of moves"); })
                   .OnComplete([&] { calls.push_back("complete"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 3.f);
    RunTo(0.75);
    EXPECT_NEAR(X(), 7.5f, 1e-4f);
    // The inserted move has had 0.25 s of its 0.5 s, so z is halfway to 1.
    EXPECT_NEAR(t->localPosition().z, 0.5f, 1e-4f);
    EXPECT_EQ(t->localPosition().y, 0.f);  // not yet started
    RunTo(1.5);
    EXPECT_NEAR(X(), 10.f, 1e-4f);
    // Half a second into the two-second move is a quarter of the way to 4.
    EXPECT_NEAR(t->localPosition().y, 1.f, 1e-4f);
    EXPECT_NEAR(t->localScale().x, 2.f, 1e-4f);  // joined: starts with the move along y
    EXPECT_TRUE(calls.empty());
    RunTo(3);
    EXPECT_NEAR(t->localPosition().y, 4.f, 1e-4f);
    // Both fall on the same instant at 3 s, and the callback inside the timeline has to run before
    // the sequence's own OnComplete.
    EXPECT_EQ(calls, (std::vector<std::string>{"end of moves", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

// The second tween must read its start when its turn comes, not when it is made. Halfway from 10
// to 20 is 15; a start of 0 taken at creation would give 10.
TEST_F(TweenTest, LaterTweenOfASequenceStartsWhereTheEarlierEnded) {
    Tween::Sequence()
        .Append(Tween::DOLocalMoveX(t, 10, 1).SetEase(Ease::Linear))
        .Append(Tween::DOLocalMoveX(t, 20, 1).SetEase(Ease::Linear));
    RunTo(1.5);
    EXPECT_NEAR(X(), 15.f, 1e-4f);
}

// If the sequence's length came out shorter than the end of its last tween, that tween would stop
// just short of 7 and its OnComplete would not fire. Hence the exact comparison of y below.
TEST_F(TweenTest, SequenceEndReachesItsLastTweenExactly) {
    // 0.2 s + 0.7 s as floats add up to a little more than the float nearest their sum.
    int completes = 0;
    Tween::Sequence()
        .Append(Tween::DOLocalMoveX(t, 10, 0.2f))
        .Append(Tween::DOLocalMoveY(t, 7, 0.7f).OnComplete([&] { ++completes; }));
    // Frames fall at 0.75 and 1 s, so a single step carries the sequence over its end near 0.9 s.
    RunTo(1);
    EXPECT_EQ(t->localPosition().y, 7.f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, JoinedTweenWithADelayStartsLater) {
    // A label rises for 1 s while it fades from 0.5 s on.
    auto seq = Tween::Sequence()
                   .Append(Tween::DOLocalMoveY(t, 1, 1).SetEase(Ease::Linear).SetRelative())
                   .Join(Tween::DOLocalMoveX(t, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f));
    // The delay counts as part of the joined tween: 0.5 s of waiting and 0.5 s of moving end
    // together with the one-second rise, so the sequence grows no longer.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.f);
    RunTo(0.5);
    // The delay is just used up here, so x has not left 0; a quarter of a second later it is
    // halfway.
    EXPECT_EQ(X(), 0.f);
    RunTo(0.75);
    EXPECT_NEAR(X(), 5.f, 1e-4f);
    EXPECT_NEAR(t->localPosition().y, 0.75f, 1e-4f);
}

TEST_F(TweenTest, PrependAndIntervalsShiftTheTimeline) {
    int called = 0;
    // The two prepends push earlier parts back, which leaves a pause from 0 to 0.5 s, y from 0.5
    // to 1 s, x from 1 to 2 s and a closing pause to 3 s. The callback is inserted last, so its
    // 0.75 s is counted on the shifted timeline.
    auto seq = Tween::Sequence()
                   .Append(Tween::DOLocalMoveX(t, 10, 1).SetEase(Ease::Linear))
                   .Prepend(Tween::DOLocalMoveY(t, 2, 0.5f).SetEase(Ease::Linear))
                   .PrependInterval(0.5f)
                   .AppendInterval(1)
                   .InsertCallback(0.75f, [&] { ++called; });
    EXPECT_FLOAT_EQ(seq.Duration(), 3.f);
    RunTo(0.5);
    EXPECT_NEAR(t->localPosition().y, 0.f, 1e-6f);
    EXPECT_EQ(called, 0);
    RunTo(0.75);
    // Halfway through the y move, and the instant of the inserted callback.
    EXPECT_NEAR(t->localPosition().y, 1.f, 1e-4f);
    EXPECT_EQ(called, 1);
    RunTo(1.5);
    EXPECT_NEAR(X(), 5.f, 1e-4f);
    RunTo(2.5);
    EXPECT_TRUE(seq.IsActive());  // the closing interval
    RunTo(3);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, LoopingSequencesReplayTheirTweensAndCallbacks) {
    int calls = 0;
    Tween::Sequence()
        .Append(Tween::DOLocalMoveX(t, 10, 1).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .SetLoops(3);
    RunTo(1.5);
    EXPECT_NEAR(X(), 5.f, 1e-4f);  // back to the start for the second loop
    // Only the first loop has reached its end, where the callback sits; each later loop adds one
    // more call.
    EXPECT_EQ(calls, 1);
    RunTo(3);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(X(), 10.f, 1e-4f);

    // The clock already reads 3 s when this sequence is made, hence the 3 + in the times below.
    Transform* tr = &GameObject::Create("Yoyo")->transform();
    Tween::Sequence()
        .Append(Tween::DOLocalMoveX(tr, 10, 1).SetEase(Ease::Linear))
        .Append(Tween::DOLocalMoveY(tr, 10, 1).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // The forward loop takes 2 s, so 2.5 s is half a second into the way back, at 1.5 s on the
    // timeline: y is halfway and x is still at its end.
    RunTo(3 + 2.5);
    EXPECT_NEAR(tr->localPosition().y, 5.f, 1e-4f);  // backwards: the second tween is undone first
    EXPECT_NEAR(tr->localPosition().x, 10.f, 1e-4f);
    RunTo(3 + 3.5);
    EXPECT_NEAR(tr->localPosition().y, 0.f, 1e-4f);
    EXPECT_NEAR(tr->localPosition().x, 5.f, 1e-4f);
    RunTo(3 + 4);
    EXPECT_NEAR(tr->localPosition().x, 0.f, 1e-4f);
}

TEST_F(TweenTest, SequencesRefuseWhatCannotJoin) {
    Engine::LogCapture log;
    Tweener running = Tween::DOLocalMoveX(t, 10, 1);
    Tweener forever = Tween::DOLocalMoveY(t, 1, 1).SetLoops(-1);
    // One frame makes the first tween a running one, which a sequence refuses; the second is
    // refused for having no end.
    world.Frame(0.25);
    auto seq = Tween::Sequence().Append(running).Append(forever);
    EXPECT_EQ(seq.Duration(), 0.f);
    EXPECT_EQ(log.Count("nothing was added"), 2);
    // Still accepted, because the sequence itself has not yet played.
    seq.Append(Tween::DOScaleX(t, 2, 1));
    world.Frame(0.25);
    seq.AppendInterval(1);  // the sequence has played
    // The refused interval leaves the length at the one second of the scale tween.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.f);
    seq.AppendCallback([] { FAIL() << "a refused callback must never run"; });
    // Two seconds of frames go well past the sequence's end, so a callback that had slipped in
    // would have run.
    world.Frames(8, 0.25);
}

TEST_F(TweenTest, TweensInsideASequenceTakeNoOrders) {
    Tweener inner = Tween::DOLocalMoveX(t, 10, 1).SetEase(Ease::Linear);
    auto seq = Tween::Sequence().Append(inner);
    // Once appended, the tween is stepped by its sequence, and orders given through its own handle
    // are ignored; x still reaches 5 at half time.
    inner.Kill();
    inner.Pause();
    RunTo(0.5);
    EXPECT_NEAR(X(), 5.f, 1e-4f);
    EXPECT_TRUE(inner.IsActive());
    seq.Kill();
    EXPECT_FALSE(inner.IsActive());  // dies with its sequence
}

// ===================================================================================================
// punches, paths, changed ends
// ===================================================================================================

TEST_F(TweenTest, PunchScaleSwingsAndComesBack) {
    // Frames land exactly on the edges of the three swings: 1 + 0.2, then 1 - 0.1, then the rest
    // value, which must be exactly 1 and not merely near it.
    Tween::DOPunchScale(t, {0.2f, 0.2f, 0.2f}, 0.75f, 1, 1);  // steps of 0.25 s: peaks 1.2, 0.9
    RunTo(0.25);
    EXPECT_NEAR(t->localScale().x, 1.2f, 1e-5f);
    RunTo(0.5);
    EXPECT_NEAR(t->localScale().y, 0.9f, 1e-5f);
    RunTo(0.75);
    EXPECT_EQ(t->localScale(), glm::vec3(1.f));
}

TEST_F(TweenTest, KeptPunchRestartsFromItsOwnStart) {
    Tweener punch = Tween::DOPunchScale(t, {0.2f, 0.2f, 0.2f}, 0.75f, 1, 1).SetAutoKill(false);
    RunTo(0.25);
    // The punch now peaks again at 0.5 s. With 1.2 taken as the rest value, that peak would read
    // 1.4 and the scale would never come back to 1.
    punch.Restart();  // at the peak: must not take 1.2 as its new rest
    RunTo(0.5);
    EXPECT_NEAR(t->localScale().x, 1.2f, 1e-5f);
    RunTo(1.5);
    EXPECT_EQ(t->localScale(), glm::vec3(1.f));
    EXPECT_TRUE(punch.IsActive());
}

TEST_F(TweenTest, PathFromTheTargetThroughThePoints) {
    // The flight of a collection: from the hole up over a middle point onto the conveyor.
    const glm::vec3 start(0, 0, 0), mid(7, 5, 0), end(10, 0, 0);
    // The target already stands on the path's first point, so that point must not distort the
    // flight.
    t->SetPosition(start);
    bool done = false;
    Tween::DOPath(t, {start, mid, end}, 1, Tween::PathType::CatmullRom, Tween::PathMode::Full3D, 10)
        .SetEase(Ease::Linear)
        .OnComplete([&] { done = true; });
    // The same points built into a separate path serve as the reference. With a linear ease and a
    // duration of 1 s, the time in seconds is also the fraction to ask PointAt for.
    Tween::Path path({start, mid, end}, Tween::PathType::CatmullRom, 10);
    for (double at : {0.25, 0.5, 0.75}) {
        RunTo(at);
        EXPECT_NEAR(glm::distance(t->position(), path.PointAt(static_cast<float>(at))), 0.f, 1e-4f) << at;
        // A straight line from start to end would stay at height 0, so this shows the flight goes
        // up over the middle point.
        EXPECT_GT(t->position().y, 0.f);
    }
    RunTo(1);
    EXPECT_EQ(t->position(), end);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, TopDownPathKeepsTheHeight) {
    t->SetPosition({0, 3, 0});
    // A single point is enough, as the path begins where the target stands. The point's height of
    // 50 is ignored: halfway x is 5 and y stays 3.
    Tween::DOPath(t, {{10, 50, 0}}, 1, Tween::PathType::Linear, Tween::PathMode::TopDown2D)
        .SetEase(Ease::Linear);
    RunTo(0.5);
    EXPECT_NEAR(glm::distance(t->position(), glm::vec3(5, 3, 0)), 0.f, 1e-4f);
}

TEST_F(TweenTest, ChangeEndValueGoesOnFromTheCurrentValue) {
    // A countdown of 30 s granted again after 10 s ends 60 s after it began.
    int sec = 0, completes = 0;
    Tweener count =
        Tween::To([&] { return sec; }, [&](int v) { sec = v; }, 30, 30).SetEase(Ease::Linear).OnComplete([&] {
            ++completes;
        });
    while (Engine::Time::time() < 10 - 1e-9) world.Frame(0.25);
    EXPECT_EQ(sec, 10);
    // The new duration is the 50 s left, so the count goes on at one per second from 10: at 35 s
    // it reads 35.
    count.ChangeEndValue(60, 60.f - sec);
    while (Engine::Time::time() < 35 - 1e-9) world.Frame(0.25);
    EXPECT_EQ(sec, 35);
    // The old end at 30 s has passed without completing the tween.
    EXPECT_EQ(completes, 0);
    while (Engine::Time::time() < 60 - 1e-9) world.Frame(0.25);
    EXPECT_EQ(sec, 60);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ChangeEndValueOfAnotherTypeChangesNothing) {
    Engine::LogCapture log;
    Tweener move = Tween::DOLocalMoveX(t, 10, 1).SetEase(Ease::Linear);
    // This tween animates a float, so a vector end is logged and refused as a whole. The duration
    // of 5 is dropped as well, or x could not reach 10 at 1 s.
    move.ChangeEndValue(glm::vec3(1.f), 5);
    EXPECT_TRUE(log.Contains("not of the tween's type"));
    RunTo(1);
    EXPECT_NEAR(X(), 10.f, 1e-4f);
}

TEST_F(TweenTest, ChangeEndValueOfAFinishedKeptTweenPlaysAgain) {
    Tweener move = Tween::DOLocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetAutoKill(false);
    RunTo(1.5);
    EXPECT_TRUE(move.IsComplete());
    // The new run starts from the value reached, 10, at the time of the call, 1.5 s; half a second
    // later x is halfway to 20. The end is written as a float to match the tween's type.
    move.ChangeEndValue(20.f, 1);
    RunTo(2);
    EXPECT_NEAR(X(), 15.f, 1e-4f);
}

// ===================================================================================================
// kept tweens: Rewind and Restart
// ===================================================================================================

TEST_F(TweenTest, KeptTweenRewindsAndRestarts) {
    int completes = 0;
    Tweener fade = Tween::DOLocalMoveX(t, 1, 1).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
        ++completes;
    });
    RunTo(1.5);
    EXPECT_TRUE(fade.IsActive());
    EXPECT_TRUE(fade.IsComplete());
    EXPECT_FALSE(fade.IsPlaying());
    // Takes effect at once, with no frame in between, as the next check shows.
    fade.Rewind();
    EXPECT_EQ(X(), 0.f);
    RunTo(2.5);
    EXPECT_EQ(X(), 0.f);  // rewound means paused
    fade.Restart();
    RunTo(3);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    RunTo(4);
    // The second run goes from 2.5 to 3.5 s; a kept tween calls OnComplete at the end of each run.
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, RewindBeforeTheFirstStepKeepsTheValueOfNow) {
    // A panel hidden before it was ever shown: the kept fade's start is the value it had when made.
    t->SetLocalPosition({0.25f, 0, 0});
    Tweener fade = Tween::DOLocalMoveX(t, 1, 1).SetEase(Ease::Linear).SetAutoKill(false);
    // The tween has not stepped yet, so the rewind must settle the start at the present 0.25
    // instead of writing some default.
    fade.Rewind();
    EXPECT_FLOAT_EQ(X(), 0.25f);
    t->SetLocalPosition({0.9f, 0, 0});
    fade.Restart();  // from its start, not from where the value was moved to
    world.Frame(0.25);
    // A quarter of the way from 0.25 to 1 is 0.4375; starting from the moved value 0.9 would give
    // 0.925.
    EXPECT_NEAR(X(), 0.25f + 0.75f * 0.25f, 1e-4f);
}

TEST_F(TweenTest, KillCompleteAndPause) {
    int completes = 0, kills = 0;
    Tweener a = Tween::DOLocalMoveX(t, 10, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    RunTo(0.25);
    // With true the tween first jumps to its end and completes, so both OnComplete and OnKill are
    // called, once each.
    a.Kill(true);
    EXPECT_EQ(X(), 10.f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);

    Tweener b = Tween::DOLocalMoveY(t, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    b.Pause();
    // A whole duration passes while paused and none of it counts: after Play, half a second brings
    // y to 5.
    world.Frames(4, 0.25);
    EXPECT_EQ(t->localPosition().y, 0.f);
    b.Play();
    world.Frames(2, 0.25);
    EXPECT_NEAR(t->localPosition().y, 5.f, 1e-4f);
    b.Complete();
    EXPECT_EQ(t->localPosition().y, 10.f);
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(b.IsActive());

    Tweener forever = Tween::DOLocalMoveZ(t, 1, 1).SetLoops(-1, LoopType::Yoyo);
    // An endless tween has no end value to jump to, so Complete leaves it running, and its
    // duration reads -1.
    forever.Complete();  // endless: nothing to complete
    EXPECT_TRUE(forever.IsActive());
    EXPECT_EQ(forever.Duration(), -1.f);
}

TEST_F(TweenTest, KillByTargetKillsEveryTweenOfIt) {
    GameObject* other = GameObject::Create("Other");
    Tween::DOLocalMoveX(t, 10, 1);
    Tween::DOScale(t, 2.f, 1);
    Tweener keep = Tween::DOLocalMoveX(&other->transform(), 10, 1);
    EXPECT_EQ(Tween::TweenCount(t), 2);
    // Returns the number of tweens killed. The frames that follow show that they no longer write
    // to the target, while the other object's tween lives on.
    EXPECT_EQ(Tween::Kill(t), 2);
    EXPECT_EQ(Tween::TweenCount(t), 0);
    EXPECT_TRUE(keep.IsActive());
    world.Frames(2, 0.25);
    EXPECT_EQ(X(), 0.f);
}

// ===================================================================================================
// time, targets, worlds
// ===================================================================================================

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    GameObject* other = GameObject::Create("Other");
    Tween::DOLocalMoveX(t, 10, 1).SetEase(Ease::Linear);
    // SetUpdate(true) makes this tween follow unscaled time, so two frames bring it to 5 while the
    // scaled one stands still.
    Tween::DOLocalMoveX(&other->transform(), 10, 1).SetEase(Ease::Linear).SetUpdate(true);
    Engine::Time::SetTimeScale(0);
    world.Frames(2, 0.25);
    EXPECT_EQ(X(), 0.f);
    EXPECT_NEAR(other->transform().localPosition().x, 5.f, 1e-4f);
    Engine::Time::SetTimeScale(2);
    // At scale 2 this one frame counts as half a second for the scaled tween, so x goes from 0 to
    // 5.
    world.Frame(0.25);
    EXPECT_NEAR(X(), 5.f, 1e-4f);
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensQuietly) {
    int calls = 0;
    Tweener alone = Tween::DOLocalMoveX(t, 10, 1).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    GameObject* other = GameObject::Create("Other");
    // The sequence mixes two targets. Losing t alone must end it, although the object of its first
    // tween is still there.
    Tweener seq = Tween::Sequence()
                      .Append(Tween::DOLocalMoveX(&other->transform(), 1, 1))
                      .Join(Tween::DOScale(t, 2.f, 1))
                      .AppendCallback([&] { ++calls; })
                      .OnComplete([&] { ++calls; });
    world.Frame(0.25);
    Engine::Object::Destroy(go);
    world.Frames(8, 0.25);
    // Death by a lost target is silent: neither OnComplete nor OnKill runs, nor the callback at
    // the sequence's end.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(alone.IsActive());
    EXPECT_FALSE(seq.IsActive());  // a tween inside lost its target: the whole sequence goes
}

TEST_F(TweenTest, LinkedValueTweenDiesWithItsLink) {
    float v = 0;
    bool called = false;
    // A tween made from a getter and a setter has no object of its own to watch, so SetLink ties
    // its life to go.
    Tweener tw = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1).SetLink(go).OnComplete([&] {
        called = true;
    });
    world.Frame(0.25);
    Engine::Object::Destroy(go);
    world.Frames(8, 0.25);
    EXPECT_FALSE(called);
    EXPECT_FALSE(tw.IsActive());
    // The value stays where the single frame before the destruction left it, short of 1.
    EXPECT_LT(v, 1.f);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweens) {
    // The bob of a boost item: a drop, then an endless yoyo made in the drop's OnComplete.
    Tweener bob;
    Tween::DOLocalMoveY(t, 0.5f, 1).SetEase(Ease::Linear).OnComplete([&] {
        // Made while the drop is completing, this tween starts from y 0.5 at 1 s and takes no step
        // in that frame. Its half loops pass y 1 at 1.25 s going up and at 1.75 s coming down.
        bob = Tween::DOLocalMoveY(t, 1.5f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    });
    RunTo(1);
    EXPECT_TRUE(bob.IsActive());
    EXPECT_NEAR(t->localPosition().y, 0.5f, 1e-5f);
    RunTo(1.25);
    EXPECT_NEAR(t->localPosition().y, 1.f, 1e-5f);
    RunTo(1.75);
    EXPECT_NEAR(t->localPosition().y, 1.f, 1e-5f);  // on the way back down

    // A tween that kills itself and another one from its update.
    Tweener other = Tween::DOLocalMoveX(t, 10, 1);
    // Declared before the assignment so that the callback, which captures it by reference, finds
    // the finished handle when it runs in the first frame.
    Tweener self;
    self = Tween::DOLocalMoveZ(t, 10, 1).OnUpdate([&] {
        self.Kill();
        other.Kill();
        // Kills by target while the tweens are being stepped, which also takes the bob above,
        // since it moves the same transform.
        Tween::Kill(t);
    });
    world.Frame(0.25);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(other.IsActive());
    EXPECT_FALSE(bob.IsActive());
}

TEST(TweenWorlds, HandleFromAnEarlierWorldFindsNothing) {
    Tweener old;
    {
        // The inner block ends this world before the second one is made, so the handle outlives
        // the world it came from.
        Engine::World first;
        old = Tween::DOLocalMoveX(&GameObject::Create("Old")->transform(), 10, 1);
        EXPECT_TRUE(old.IsActive());
    }
    EXPECT_FALSE(old.IsActive());  // no world: answers as for a dead tween
    Engine::World second;
    Tweener now = Tween::DOLocalMoveX(&GameObject::Create("New")->transform(), 10, 1);
    EXPECT_TRUE(now.IsActive());
    EXPECT_FALSE(old.IsActive());
    // The stale handle must not reach the tween of the new world, even though both are the first
    // tween of their worlds.
    old.Kill();
    EXPECT_TRUE(now.IsActive());
}

// A component that starts a tween in its Update: the tween's first step covers no time.
class StartsATween : public Engine::Component {
public:
    Tweener made;
    void Update() override {
        // A handle that was never assigned has an id that tests false. The id stays set after the
        // tween has ended, so no second tween is made.
        if (!made.id()) made = Tween::DOLocalMoveX(&transform(), 10, 1).SetEase(Ease::Linear);
    }
};

TEST_F(TweenTest, TweenMadeDuringAFrameStartsWithNoTimePassed) {
    auto* c = go->AddComponent<StartsATween>();
    world.Frame(0.25);
    EXPECT_TRUE(c->made.IsActive());
    EXPECT_EQ(X(), 0.f);
    // The first frame only made the tween, so the full second of its duration is still to come and
    // takes these four frames.
    world.Frames(4, 0.25);
    EXPECT_NEAR(X(), 10.f, 1e-4f);
    EXPECT_FALSE(c->made.IsActive());  // finished exactly 1 s after it was made
}

}  // namespace
