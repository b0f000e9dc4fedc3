// The timer service: loop timers on frame time, clock timers on the service clock, frame timers, focus.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "base/timer/TimeModule.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/time/LocalClock.h"
#include "platform/engine/time/Time.h"

namespace {

using namespace RavSDK;
using Engine::LocalClock;

// Drives the timer service through simulated frames and checks when its callbacks fire, with which
// values, and what is left in the timers afterwards. Each test gets a fresh world, a hand-moved
// wall clock and the service instance; Step advances clock and frame time together, so loop, clock
// and frame timers all see the same passage of time. Adding and removing loop timers takes full
// effect only in a later frame, so many tests depend on whether a Step lies between two calls.
class TimeModuleTest : public ::testing::Test {
protected:
    static Engine::WorldOptions Options() {
        Engine::WorldOptions o;
        o.maximumDeltaTime = 1000;  // whole-second and longer frames count in full as scaled time
        return o;
    }
    Engine::World world{Options()};
    // Noon is the base of the expected numbers in the later tests, such as 12 * 3600 seconds since
    // midnight and the Unix time 1704081600.
    Engine::LocalTime clock = LocalClock::At(2024, 1, 1, 12);
    TimeModule* timers = nullptr;

    void SetUp() override {
        // The lambda reads the member at each call, so moving `clock` is enough to move the time
        // the service sees. The source is set before the service is first asked for.
        LocalClock::SetSource([this] { return clock; });
        timers = TimeModule::Instance();
    }
    // Frames of `seconds` each; the wall clock moves with them.
    void Step(double seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame runs, so timers checked in that frame already see
            // its end. Rounding gives whole milliseconds: 12.7 s becomes 12700.
            clock += std::chrono::milliseconds(std::llround(seconds * 1000));
            world.Frame(seconds);
        }
    }
    LoopTimerCallBack Into(std::vector<int>& calls) {
        // The vector is captured by reference and must outlive every frame in which the timer can
        // still fire.
        return [&calls](int s) { calls.push_back(s); };
    }
};

// ---------------------------------------------------------------------------------------------------
// loop timers

TEST_F(TimeModuleTest, ScaledLoopTimerCallsBackOncePerStepAndDropsNothingOfTheNextStep) {
    std::vector<int> calls;
    const int id = timers->AddLoopTimer(30, Into(calls), true, true);
    // The 30th frame fills the step and fires with 30. The 31st counts towards the next step,
    // which leaves Timer at 1 while the total goes on to 31.
    Step(1.0, 31);
    EXPECT_EQ(calls, std::vector<int>{30});
    ASSERT_NE(timers->FindLoopTimer(id), nullptr);
    EXPECT_FLOAT_EQ(timers->FindLoopTimer(id)->Timer, 1.f) << "the second after the reset";
    EXPECT_EQ(timers->GetLoopTimerValue(id), 31);
}

TEST_F(TimeModuleTest, LongFrameGivesOneCallbackAndDropsTheRest) {
    std::vector<int> calls;
    const int id = timers->AddLoopTimer(30, Into(calls), true, false);
    Step(95.0);
    // The callback is told the step length, 30, and not the 95 s that passed. Two more full steps
    // would fit in the remaining 65 s, but one frame gives one call.
    EXPECT_EQ(calls, std::vector<int>{30});
    EXPECT_FLOAT_EQ(timers->FindLoopTimer(id)->Timer, 0.f) << "the 65 s beyond the step are gone";
}

TEST_F(TimeModuleTest, LosingFocusFlushesThePartialStepUnlessAVideoIsWatched) {
    struct Case {
        bool watchingVideo;
        bool paused;
        std::vector<int> expected;
        float timerAfter;
    };
    // 12.7 s into a 30 s step, the flush reports 12 whole seconds and sets Timer to 0, even for a
    // paused timer. With the video flag set there is no call and the 12.7 s stay.
    for (const Case& c :
         {Case{false, false, {12}, 0.f}, Case{false, true, {12}, 0.f}, Case{true, false, {}, 12.7f}}) {
        SCOPED_TRACE(::testing::Message() << "video " << c.watchingVideo << " paused " << c.paused);
        std::vector<int> calls;
        const int id = timers->AddLoopTimer(30, true, Into(calls), true, false);
        Step(12.7);
        if (c.paused) timers->PauseLoopTimer(id);
        TimeModule::IsLookVideo = c.watchingVideo;
        Engine::LogCapture log;
        world.SetFocus(false);
        EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "OnApplicationFocus：False"));
        EXPECT_EQ(calls, c.expected);
        EXPECT_NEAR(timers->FindLoopTimer(id)->Timer, c.timerAfter, 1e-4);
        EXPECT_EQ(timers->FindLoopTimer(id)->IsPause, c.paused) << "the flush leaves the pause flag";
        world.SetFocus(true);
        EXPECT_EQ(calls, c.expected) << "gaining focus does nothing";
        // IsLookVideo is static and outlives both the case and the fixture. Left on, it would hold
        // back real-time timers in later tests.
        TimeModule::IsLookVideo = false;
        timers->RemoveLoopTimer(id);
        // One frame lets the pass take the removed timer out before the next case adds its own.
        Step(0.1);
    }
}

TEST_F(TimeModuleTest, WatchingAVideoStopsRealTimeTimersOnly) {
    const int real = timers->AddLoopTimer(30, LoopTimerCallBack{}, true, false);
    const int scaled = timers->AddLoopTimer(30, LoopTimerCallBack{}, true, true);
    Step(2.0);
    TimeModule::IsLookVideo = true;
    Step(1.0, 5);
    // Two seconds before the video, none of the five during it, and one after make 3 in the end.
    // The scaled timer counts straight through: 2 + 5 = 7.
    EXPECT_FLOAT_EQ(timers->FindLoopTimer(real)->TotalTime, 2.f);
    EXPECT_FLOAT_EQ(timers->FindLoopTimer(real)->Timer, 2.f);
    EXPECT_FLOAT_EQ(timers->FindLoopTimer(scaled)->TotalTime, 7.f);
    TimeModule::IsLookVideo = false;
    Step(1.0);
    EXPECT_FLOAT_EQ(timers->FindLoopTimer(real)->TotalTime, 3.f);
}

TEST_F(TimeModuleTest, RealTimeTimerFillsItsStepWithUnscaledTimeAndCountsScaledTime) {
    const int id = timers->AddLoopTimer(30, LoopTimerCallBack{}, true, false);
    Engine::Time::SetTimeScale(0.5f);
    Step(2.0);
    // At half speed a 2 s frame is 2 s unscaled and 1 s scaled. Timer, which decides when the step
    // is full, takes the first and TotalTime the second.
    EXPECT_FLOAT_EQ(timers->FindLoopTimer(id)->Timer, 2.f);
    EXPECT_FLOAT_EQ(timers->FindLoopTimer(id)->TotalTime, 1.f);
}

TEST_F(TimeModuleTest, TimerAddedThisFrameIsNotActiveYet) {
    std::vector<int> calls;
    const int id = timers->AddLoopTimer(1, Into(calls), true, true);
    Engine::LogCapture log;
    // Until a frame has run, the timer is only queued and a lookup by its id fails. The three
    // calls each log an error, and the value reads 0.
    timers->PauseLoopTimer(id);
    timers->PlayLoopTimer(id);
    timers->ResetLoopTimer(id);
    EXPECT_EQ(timers->GetLoopTimerValue(id), 0);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "PauseLoopTimer，未找到对应ID[1]的数据类"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "PlayLoopTimer错误，未找到对应ID[1]的数据类"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "ResetLoopTimer，未找到对应ID[1]的数据类"));
    // The frame that activates the timer also counts for it, so a 1 s step is full at once.
    Step(1.0);
    EXPECT_EQ(calls, std::vector<int>{1}) << "the failed pause changed nothing";
}

TEST_F(TimeModuleTest, PauseResumeAndReset) {
    const int id = timers->AddLoopTimer(30, LoopTimerCallBack{}, true, true);
    Step(1.0, 3);
    timers->PauseLoopTimer(id);
    Step(1.0, 3);
    // The three paused seconds are not made up later: 3 before the pause plus 1 after it give 4.
    EXPECT_EQ(timers->GetLoopTimerValue(id), 3);
    timers->PlayLoopTimer(id);
    Step(1.0);
    EXPECT_EQ(timers->GetLoopTimerValue(id), 4);
    timers->ResetLoopTimer(id);
    EXPECT_EQ(timers->GetLoopTimerValue(id), 0);
    EXPECT_FLOAT_EQ(timers->FindLoopTimer(id)->Timer, 0.f);
}

TEST_F(TimeModuleTest, RemoveWithCallbackToldTheWholeSecondsAndNeverFiresAgain) {
    std::vector<int> steps, removed;
    const int id = timers->AddLoopTimer(30, Into(steps), true, true);
    Step(0.5, 15);
    timers->RemoveLoopTimer(id, Into(removed));
    // 15 frames of 0.5 s are 7.5 s, told as 7. No Step lies between the removal and this check, so
    // the callback must have run inside RemoveLoopTimer.
    EXPECT_EQ(removed, std::vector<int>{7}) << "at once, with the unfinished step";
    Step(1.0, 40);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(timers->FindLoopTimer(id), nullptr);
}

TEST_F(TimeModuleTest, ARemovedTimerIsNotFlushedByAFocusLossBeforeThePassTakesItOut) {
    std::vector<int> calls;
    const int id = timers->AddLoopTimer(30, true, Into(calls), true, false);
    Step(1.0, 5);
    timers->RemoveLoopTimer(id, nullptr);
    // No frame has run since the removal, so the timer may still be in the list with 5 s in its
    // step. The focus loss has to skip it.
    world.SetFocus(false);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TimeModuleTest, RemovingAQueuedTimerOnlyWarnsAndTheTimerRuns) {
    std::vector<int> steps, removed;
    const int id = timers->AddLoopTimer(1, Into(steps), true, true);
    timers->RemoveLoopTimer(id, Into(removed));
    // Capturing starts after the removal call and still sees the warning, because the request is
    // looked up during the next frame. The queued timer is not active at that point, so it
    // survives and fires in the same frame.
    Engine::LogCapture log;
    Step(1.0);
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "RemoveLoopTimer，未找到对应ID[1]的数据类"));
    EXPECT_EQ(steps, std::vector<int>{1});
}

// ---------------------------------------------------------------------------------------------------
// clock timers

TEST_F(TimeModuleTest, CountdownTicksTheWholeSecondsLeftThenCompletesOnce) {
    Step(0.25, 2);  // the every-second passes now run every fourth frame
    std::vector<int> ticks, done;
    const int id = timers->SetCountDown(
        3, [&](int i) { done.push_back(i); }, [&](int, int left) { ticks.push_back(left); });
    Step(0.25, 11);
    // Eleven frames cover 2.75 of the 3 s. Three every-second passes fall in that time, and each
    // is told the seconds left, rounded down. The twelfth frame reaches the deadline.
    EXPECT_EQ(ticks, (std::vector<int>{2, 1, 0}));
    EXPECT_TRUE(done.empty());
    Step(0.25);
    EXPECT_EQ(done, std::vector<int>{id});
    Step(0.25, 12);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(ticks.size(), 3u) << "the every-second handle went with the deadline";
}

TEST_F(TimeModuleTest, EverySecondFiresAtOnceThenPerPeriodAndOnceAfterALongGap) {
    std::vector<int> calls;
    timers->SetEverySecond([&](int, int left) { calls.push_back(left); }, 5);
    Step(1.0);
    EXPECT_EQ(calls.size(), 1u) << "the first pass counts from the zero of the service clock";
    EXPECT_EQ(calls[0], 0) << "no due time";
    Step(1.0, 4);
    EXPECT_EQ(calls.size(), 1u);
    Step(1.0);
    EXPECT_EQ(calls.size(), 2u);
    // Sixty seconds hold twelve periods of 5 s but bring one call. If the rest were kept, another
    // call would follow within the next four seconds.
    Step(60.0);
    EXPECT_EQ(calls.size(), 3u) << "one call stands for the whole gap";
    Step(1.0, 4);
    EXPECT_EQ(calls.size(), 3u) << "what lay beyond the period was dropped";
}

TEST_F(TimeModuleTest, DeadlinesInSecondsOfUnixTimeDoNotOverflow) {
    // On a UTC+8 clock the service time is Unix time: 2024-01-01 12:00 there is 04:00 UTC.
    const int nowUnix = 1704081600;
    // The factor is a double on purpose: 1704081600 * 1000 is far beyond the range of int.
    EXPECT_NEAR(timers->GetNowTime(), nowUnix * 1000.0, 1);
    std::vector<int> done;
    timers->SetDeadLine(nowUnix + 2, [&](int id) { done.push_back(id); });
    Step(1.0);
    EXPECT_TRUE(done.empty());
    Step(1.0);
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(TimeModuleTest, LongCountdownsDoNotWrapIntoThePast) {
    std::vector<int> done;
    timers->SetCountDown(3'000'000, [&](int id) { done.push_back(id); });  // 34 days: beyond an int of ms
    // The sign tells the two countdowns apart. This one has id 2 and records -2; a long countdown
    // that had wrapped into the past would add a 1.
    timers->SetCountDownByMillisecond(500, [&](int id) { done.push_back(-id); });
    Step(1.0);
    EXPECT_EQ(done, std::vector<int>{-2});
}

TEST_F(TimeModuleTest, DeadlineFromTextAndRemoval) {
    std::vector<int> done;
    const double nowSeconds = timers->GetNowTime() / 1000;
    timers->SetDeadLineStr(std::to_string(nowSeconds + 1.5), [&](int id) { done.push_back(id); });
    const int removed =
        timers->SetDeadLineMs(timers->GetNowTime() + 500, [&](int id) { done.push_back(id); });
    timers->RemoveTime(removed);
    Engine::LogCapture log;
    EXPECT_EQ(timers->SetDeadLineStr("soon", [&](int id) { done.push_back(id); }), -1);
    EXPECT_TRUE(log.Contains("SetDeadLineStr"));
    Step(1.0, 2);
    // Id 1 was due after 1.5 s. Id 2 was due after 0.5 s but was removed before a frame ran, and
    // the unreadable text got -1 instead of a timer.
    EXPECT_EQ(done, std::vector<int>{1});
}

TEST_F(TimeModuleTest, AddsWithoutCallbackAreRefusedAndTakeNoId) {
    EXPECT_EQ(timers->SetDeadLine(10, CompleteHandler{}), -1);
    EXPECT_EQ(timers->SetCountDown(10, CompleteHandler{}), -1);
    EXPECT_EQ(timers->SetEverySecond(EveryHandle{}, 1), -1);
    EXPECT_EQ(timers->SetEveryMinute(EveryHandle{}, 1), -1);
    // Four refused adds came before, yet this id is 1. Loop, frame and clock timers draw from one
    // counter, hence 1, 2 and 3.
    EXPECT_EQ(timers->AddLoopTimer(5, LoopTimerCallBack{}, true, true), 1) << "loop adds are never refused";
    EXPECT_EQ(timers->AddVantaTimer(1, true, VantaCompleteHandler{}), 2);
    EXPECT_EQ(timers->SetEveryMilliSecond([](int, int) {}, 1), 3);
}

TEST_F(TimeModuleTest, EveryMinuteCountsItsFirstMinuteFromWhenItWasSet) {
    std::vector<int> calls;
    Step(30.0);
    timers->SetEveryMinute([&](int, int) { calls.push_back(1); }, 1);
    Step(30.0);
    // The service has run for 60 s, but only 30 of them since the timer was set. An every-second
    // timer would have fired on its first pass.
    EXPECT_TRUE(calls.empty());
    Step(30.0);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TimeModuleTest, ServerTimeMovesTheServiceClockButNotTheWholeSeconds) {
    const int before = timers->GetNowTimeInt();
    timers->SetServerTime(1000);
    // SetServerTime takes seconds and GetNowTime gives milliseconds, so 1000 becomes 1,000,000.
    // The whole-second getters keep following the local clock.
    EXPECT_NEAR(timers->GetNowTime(), 1'000'000.0, 1);
    EXPECT_EQ(timers->GetNowTimeInt(), before);
    EXPECT_EQ(timers->GetNowTimeLong(), before);
    Step(2.0);
    EXPECT_NEAR(timers->GetNowTime(), 1'002'000.0, 1);
    EXPECT_NEAR(timers->RealtimeSinceStartup(), 2000.0, 1e-6);
}

TEST_F(TimeModuleTest, MidnightsCountFromTheStartDate) {
    TimeModule::SetStartTime(2024, 1, 1);
    // Both values are seconds from the start date. With the clock at noon on that date, the next
    // midnight is 86400 and the one after it 172800.
    EXPECT_EQ(TimeModule::GetToDayZeroTime(), 86400);
    EXPECT_EQ(TimeModule::GetNextDayTwoTime(), 2 * 86400);
    EXPECT_EQ(timers->GetNowTimeInt(), 12 * 3600);
}

// ---------------------------------------------------------------------------------------------------
// frame timers

TEST_F(TimeModuleTest, OneShotFrameTimerReportsProgressCompletesOnceAndTakesItsCompanionAlong) {
    std::vector<float> progress;
    int completed = 0, seconds = 0;
    timers->AddVantaTimer(
        2.f, true, [&] { ++completed; }, [&](float t) { progress.push_back(t); }, [&] { ++seconds; });
    Step(0.5, 4);
    // Progress is elapsed seconds, not a fraction of the length. The last frame still reports its
    // 2.0 as well as completing the timer.
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.f, 1.5f, 2.f}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(seconds, 2);
    Step(0.5, 4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(seconds, 2) << "the every-second companion went with the one-shot timer";
    EXPECT_EQ(progress.size(), 4u);
}

TEST_F(TimeModuleTest, RepeatingFrameTimersCarryTheRestAndStopWhenRemoved) {
    int seconds = 0, minutes = 0;
    const int id = timers->AddVantaEverySecondTimer(true, [&] { ++seconds; });
    timers->AddVantaEveryMinuteTimer(false, [&] { ++minutes; });
    Step(0.75, 4);  // 3 s: the quarter seconds carry over
    EXPECT_EQ(seconds, 3);
    Step(20.0, 3);
    // 3 s and then 60 s pass a single minute mark. The three 20 s frames give the every-second
    // timer one call each, from 3 to 6.
    EXPECT_EQ(minutes, 1);
    EXPECT_EQ(seconds, 6) << "at most one call a frame";
    timers->RemoveVantaTimer(id);
    Step(1.0, 3);
    EXPECT_EQ(seconds, 6);
}

TEST_F(TimeModuleTest, InstanceIsOneObjectKeptAcrossSceneLoads) {
    EXPECT_EQ(TimeModule::Instance(), timers);
    EXPECT_EQ(timers->gameObject().name(), "TimeModule");
    EXPECT_EQ(timers->gameObject().scene().name(), "DontDestroyOnLoad");
    Engine::Object::Destroy(&timers->gameObject());
    // Destruction is carried out by the frame, so Instance is asked only afterwards. From here on
    // `timers` points to the old object and must not be used.
    Step(0.1);
    TimeModule* again = TimeModule::Instance();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(again->AddLoopTimer(1, LoopTimerCallBack{}, true, true), 1) << "a new service counts ids anew";
}

}  // namespace
