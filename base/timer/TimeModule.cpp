/*
 * Drives three families of timers from one Update: it reads the local clock once, turns it into
 * service time (now minus the start date plus the server offset), then runs the clock passes, the
 * loop-timer pass and the frame-timer pass in that order. Loop and frame timers are added and
 * removed through queues that their pass merges before it advances anything. Clock timers change
 * their maps at once, so their passes walk snapshots instead. The start date, the offset and the
 * last clock reading are process-wide, while timers and pass times belong to the component and are
 * cleared in Awake and OnDestroy.
 */
#include "base/timer/TimeModule.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"

namespace RavSDK {

using Engine::LocalTime;

// ===================================================================================================
// [SECTION] process-wide state
// ===================================================================================================

Engine::ProcessWide<bool> TimeModule::IsLookVideo{false};

namespace {

// As the start date this makes service time equal Unix time in ms on a device set to UTC+8, before
// any server offset is added.
LocalTime DefaultTime() {
    return Engine::LocalClock::At(1970, 1, 1, 8);
}

Engine::ProcessWide<LocalTime> g_now;  // the local time read at the last update or GetNowTime
Engine::ProcessWide<LocalTime> g_startTime{DefaultTime()};
Engine::ProcessWide<bool> g_isInit{false};          // a server time has been set
Engine::ProcessWide<double> g_timeDifference{0.0};  // ms added to the local clock

double MsBetween(LocalTime from, LocalTime to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A double of whole units into an int, truncated toward zero; values beyond the range of int stop at
// its ends instead of wrapping.
int TruncToInt(double v) {
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// Leaves the server offset out, unlike ServiceTime. The cast drops the part of a second: 1999 ms
// after the start date gives 1.
int SecondsFromStart(LocalTime to) {
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(to - *g_startTime).count();
    return TruncToInt(static_cast<double>(whole));
}

// Flooring to days gives today's local midnight, and `days` counts on from there. With the default
// start of 08:00 on 1 January 1970 and a clock at 20:00 that day, 1 gives midnight of 2 January,
// 16 hours after the start: 57600.
int MidnightsAhead(int days) {
    const auto today = std::chrono::floor<std::chrono::days>(Engine::LocalClock::Now());
    return SecondsFromStart(std::chrono::time_point_cast<std::chrono::milliseconds>(today) +
                            std::chrono::days(days));
}

}  // namespace

// A component already on the object is reused, so the service is not doubled when the object
// exists beforehand.
TimeModule* TimeModule::CreateInstance() {
    Engine::GameObject* go = Engine::GameObject::Find("TimeModule");
    if (!go) go = Engine::GameObject::Create("TimeModule");
    TimeModule* module = go->GetComponent<TimeModule>();
    if (!module) module = go->AddComponent<TimeModule>();
    Engine::GameObject::DontDestroyOnLoad(go);
    return module;
}

LocalTime TimeModule::defaultTime() {
    return DefaultTime();
}

// ===================================================================================================
// [SECTION] lifecycle and the frame
// ===================================================================================================

void TimeModule::Awake() {
    // The start date goes back to the default here, so a date given to SetStartTime before the
    // service wakes does not last. The server offset is left as it is.
    SceneSingleton::Awake();
    *g_startTime = DefaultTime();
    Clear();
}

void TimeModule::OnDestroy() {
    Clear();
}

// Counts container entries, not distinct timers: a deadline with a tick handle counts three times
// (handler, due time, tick), and a frame timer with a per-second callback counts twice.
size_t TimeModule::TimerCount() const {
    return completeHandles.size() + completeTimes.size() + everySecondHandles.size() +
           everyMillisecondHandles.size() + everyMinuteHandles.size() + loopTimers.size() +
           AddLoopTimerData.size() + loopTimerRemoveID.size() + removeList.size() + dicVantaTimer.size() +
           dicEverySecondTimer.size() + dicEveryMinuteTimer.size() + NewAddVantaTimer.size() +
           NewAddEverySecond.size() + NewAddEveryMinute.size() + CompleteVantaTimer.size() +
           CashCompleteVantaTimer.size();
}

void TimeModule::Clear() {
    completeHandles.clear();
    completeTimes.clear();
    everySecondHandles.clear();
    everyMillisecondHandles.clear();
    everyMinuteHandles.clear();
    loopTimers.clear();
    AddLoopTimerData.clear();
    loopTimerRemoveID.clear();
    removeList.clear();
    dicVantaTimer.clear();
    dicEverySecondTimer.clear();
    dicEveryMinuteTimer.clear();
    NewAddVantaTimer.clear();
    NewAddEverySecond.clear();
    NewAddEveryMinute.clear();
    CompleteVantaTimer.clear();
    CashCompleteVantaTimer.clear();
    // Ids start again from 1, so an id kept from before a Clear may come to name a different
    // timer.
    timeId = 0;
    // With 0 here the next frame's every-second pass is due at once, since service time is
    // normally far beyond 1000 ms.
    lastTime = 0;
    lastMinute = 0;
}

void TimeModule::Update() {
    *g_now = Engine::LocalClock::Now();
    vantaRealTime = Engine::Time::realtimeSinceStartup();
    // The service time is passed by value, so the clock passes of a frame share one t even when a
    // callback calls GetNowTime and refreshes the clock. Loop and frame timers added by these
    // callbacks join the passes below in the same frame.
    ClockPasses(ServiceTime());
    const float scaled = Engine::Time::deltaTime();
    const float unscaled = Engine::Time::unscaledDeltaTime();
    LoopTimerPass(scaled, unscaled);
    VantaTimerPass(scaled, unscaled);
}

void TimeModule::OnApplicationFocus(bool hasFocus) {
    Engine::Log::Info("OnApplicationFocus：{0}", hasFocus);
    if (*IsLookVideo || hasFocus) return;
    // Paused timers flush too; pause flag and total stay as they are and the timers keep running.
    for (auto& [id, timer] : loopTimers) {
        if (!timer.UseGamePause || RemovalQueued(id)) continue;  // a removed timer never fires again
        // Whole seconds are reported and the fraction is dropped with the reset: 3.7 s in the step
        // tells the callback 3. A step under one second still calls back, with 0.
        const int partial = TruncToInt(timer.Timer);
        timer.Timer = 0;
        if (timer.CompleteActive) timer.CompleteActive(partial);
    }
}

// ===================================================================================================
// [SECTION] loop timers
// ===================================================================================================

int TimeModule::AddLoopTimer(int LoopSteepTime, bool UseGamePause, LoopTimerCallBack CompleteCallBack,
                             bool AutoPaly, bool UseTimeScale) {
    LoopTimerData data;
    data.id = NextId();
    data.LoopSteepTime = LoopSteepTime;
    data.UseGamePause = UseGamePause;
    data.UseTimeScale = UseTimeScale;
    data.CompleteActive = std::move(CompleteCallBack);
    if (AutoPaly) data.IsPause = false;  // a new timer runs either way; every caller passes true
    // Queued rather than put into the map, since this may be called from a callback while
    // LoopTimerPass walks it. The id is valid at once, but pause, play, reset and value lookups
    // find the timer only after the next pass.
    AddLoopTimerData.push_back(std::move(data));
    return AddLoopTimerData.back().id;
}

int TimeModule::AddLoopTimer(int LoopSteepTime, LoopTimerCallBack LoopTimeCompleteCallBack, bool AutoPaly,
                             bool UseTimeScale) {
    return AddLoopTimer(LoopSteepTime, false, std::move(LoopTimeCompleteCallBack), AutoPaly, UseTimeScale);
}

// Logs an error and changes nothing for an id still waiting in the add queue. A pause made from a
// callback does not hold back a step that the same pass has already filled.
void TimeModule::PauseLoopTimer(int Id) {
    auto it = loopTimers.find(Id);
    if (it == loopTimers.end()) return Engine::Log::Error("PauseLoopTimer，未找到对应ID[{0}]的数据类", Id);
    it->second.IsPause = true;
}

void TimeModule::PlayLoopTimer(int Id) {
    auto it = loopTimers.find(Id);
    if (it == loopTimers.end()) return Engine::Log::Error("PlayLoopTimer错误，未找到对应ID[{0}]的数据类", Id);
    it->second.IsPause = false;
}

// Clears the running step and the total, but leaves the pause flag, so a paused timer stays paused
// at zero.
void TimeModule::ResetLoopTimer(int Id) {
    auto it = loopTimers.find(Id);
    if (it == loopTimers.end()) return Engine::Log::Error("ResetLoopTimer，未找到对应ID[{0}]的数据类", Id);
    it->second.Timer = 0;
    it->second.TotalTime = 0;
}

int TimeModule::GetLoopTimerValue(int Id) {
    auto it = loopTimers.find(Id);
    if (it == loopTimers.end()) {
        Engine::Log::Error("GetLoopTimerValue，未找到对应ID[{0}]的数据类", Id);
        return 0;
    }
    return TruncToInt(it->second.TotalTime);
}

void TimeModule::RemoveLoopTimer(int Id, LoopTimerCallBack RemoveLoopTimerCallBack) {
    // Queued before the callback runs, so RemovalQueued is already true inside it. The entry stays
    // in the map until the next pass, and the queue check keeps it from firing meanwhile.
    loopTimerRemoveID.push_back(Id);
    auto it = loopTimers.find(Id);
    if (it != loopTimers.end() && RemoveLoopTimerCallBack)
        RemoveLoopTimerCallBack(TruncToInt(it->second.Timer));
}

bool TimeModule::RemovalQueued(int id) const {
    return std::find(loopTimerRemoveID.begin(), loopTimerRemoveID.end(), id) != loopTimerRemoveID.end();
}

const LoopTimerData* TimeModule::FindLoopTimer(int Id) const {
    auto it = loopTimers.find(Id);
    return it == loopTimers.end() ? nullptr : &it->second;
}

void TimeModule::LoopTimerPass(float elapse, float real) {
    // Removals before additions: a queued timer is not active yet, so its removal only warns.
    std::vector<int> removals;
    // Emptying the queue by swap ends the RemovalQueued state of these ids as they leave the map.
    // An id queued twice is erased once and warns the second time.
    removals.swap(loopTimerRemoveID);
    for (int id : removals) {
        auto it = loopTimers.find(id);
        if (it == loopTimers.end()) {
            Engine::Log::Warning("RemoveLoopTimer，未找到对应ID[{0}]的数据类", id);
            continue;
        }
        loopTimers.erase(it);
    }
    std::vector<LoopTimerData> added;
    added.swap(AddLoopTimerData);
    for (auto& data : added) loopTimers[data.id] = std::move(data);

    // Time is added to the running timers before the first callback, so a callback that reads
    // another timer sees this frame already counted there.
    for (auto& [id, timer] : loopTimers) {
        if (timer.IsPause) continue;
        if (timer.UseTimeScale) {
            timer.Timer += elapse;
            timer.TotalTime += elapse;
        } else if (!*IsLookVideo) {
            timer.Timer += real;  // the step fills with unscaled time, the total counts scaled time
            timer.TotalTime += elapse;
        }
    }
    // Callbacks may add, pause or remove timers: additions and removals are only queued, so the map
    // keeps its shape during this walk. Time beyond the step is dropped.
    for (auto& [id, timer] : loopTimers) {
        // A step exactly full fires, and a step length of 0 or less fires on each pass. The reset
        // comes before the call, so the callback finds the new step at zero.
        if (timer.Timer < static_cast<float>(timer.LoopSteepTime) || RemovalQueued(id)) continue;
        timer.Timer = 0;
        if (timer.CompleteActive) timer.CompleteActive(timer.LoopSteepTime);
    }
}

// ===================================================================================================
// [SECTION] clock timers
// ===================================================================================================

int TimeModule::AddClockTimer(double due, CompleteHandler cHandle, EveryHandle eHandle,
                              bool everyMillisecond) {
    if (!cHandle) return -1;
    const int id = NextId();
    completeHandles[id] = std::move(cHandle);
    completeTimes[id] = due;
    if (eHandle) {
        auto& into = everyMillisecond ? everyMillisecondHandles : everySecondHandles;
        // Period 1 in the unit of the chosen pass: the tick comes about once a second, or on each
        // millisecond pass.
        into[id] = EveryHandleData{std::move(eHandle), 1, 0};
    }
    return id;
}

int TimeModule::SetDeadLine(int deadLine, CompleteHandler cHandle, EveryHandle eHandle) {
    // In double: a deadline in seconds of Unix time overflows an int once multiplied.
    return SetDeadLineMs(static_cast<double>(deadLine) * 1000.0, std::move(cHandle), std::move(eHandle));
}

int TimeModule::SetDeadLineMs(double deadLine, CompleteHandler cHandle, EveryHandle eHandle) {
    return AddClockTimer(deadLine, std::move(cHandle), std::move(eHandle), false);
}

int TimeModule::SetDeadLineStr(const std::string& deadLine, CompleteHandler cHandle, EveryHandle eHandle) {
    char* end = nullptr;
    const double seconds = std::strtod(deadLine.c_str(), &end);
    // The whole text must be a number: "1.5" becomes 1500 ms, while "12x" stops at the x and is
    // refused. The finite check is needed because strtod also reads "inf" and "nan" and returns
    // infinity on overflow.
    if (deadLine.empty() || end == deadLine.c_str() || *end != '\0' || !std::isfinite(seconds)) {
        Engine::Log::Error("SetDeadLineStr: [{0}] is not a number of seconds", deadLine);
        return -1;
    }
    return SetDeadLineMs(seconds * 1000.0, std::move(cHandle), std::move(eHandle));
}

int TimeModule::SetCountDown(int sec, CompleteHandler cHandle, EveryHandle eHandle) {
    if (!cHandle) return -1;
    // The due time is fixed now in service time: 10 s set at 5000 ms falls due at 15000. A later
    // SetServerTime moves the clock under it and so shortens or lengthens the wait.
    return SetDeadLineMs(GetNowTime() + static_cast<double>(sec) * 1000.0, std::move(cHandle),
                         std::move(eHandle));
}

int TimeModule::SetCountDownByMillisecond(int sec, CompleteHandler cHandle, EveryHandle eHandle) {
    if (!cHandle) return -1;
    // Added without a factor of 1000, and the tick goes to the millisecond pass, so its handle is
    // told the milliseconds left.
    return AddClockTimer(GetNowTime() + sec, std::move(cHandle), std::move(eHandle), true);
}

int TimeModule::AddEvery(std::map<int, EveryHandleData>& into, EveryHandle eHandle, int t) {
    if (!eHandle) return -1;
    const int id = NextId();
    // A period of 0 or less is reached on each pass, so such a handle fires every time.
    into[id] = EveryHandleData{std::move(eHandle), t, 0};
    return id;
}

int TimeModule::SetEverySecond(EveryHandle eHandle, int t) {
    return AddEvery(everySecondHandles, std::move(eHandle), t);
}

int TimeModule::SetEveryMilliSecond(EveryHandle eHandle, int t) {
    return AddEvery(everyMillisecondHandles, std::move(eHandle), t);
}

int TimeModule::SetEveryMinute(EveryHandle eHandle, int t) {
    if (!eHandle) return -1;
    // An empty map skips the minute pass and leaves lastMinute stale, hence the restart. Later
    // handles share the minute in progress: one added 40 s into it is credited a full minute 20 s
    // later. The null check stands first so that a refused add does not move the mark.
    if (everyMinuteHandles.empty()) lastMinute = GetNowTime();  // the first minute counts from now
    return AddEvery(everyMinuteHandles, std::move(eHandle), t);
}

// Erases at once, even during a pass: DeadlinePass and EveryPass look each id up again before
// calling it. Unknown ids are ignored.
void TimeModule::RemoveTime(int id) {
    completeHandles.erase(id);
    completeTimes.erase(id);
    everySecondHandles.erase(id);
    everyMillisecondHandles.erase(id);
    everyMinuteHandles.erase(id);
}

int TimeModule::TimeLeft(int id, double t, double unitMs) const {
    auto due = completeTimes.find(id);
    if (due == completeTimes.end()) return 0;
    // Both steps truncate: due at 12500 with t at 10000 and a unit of 1000 leaves 2500 ms, told as
    // 2. The clamp to int comes before the division, so the milliseconds stop at INT_MAX, about
    // 24.8 days.
    return TruncToInt(due->second - t) / static_cast<int>(unitMs);
}

void TimeModule::ClockPasses(double t) {
    // Deadlines go first, and a timer that comes due loses its tick handle there, so it gets no
    // further tick in the passes below.
    DeadlinePass(t);
    if (t - lastTime >= 1000) {
        // The real gap is handed on, not a flat 1: after a stall of 3.5 s handles are credited 3.5
        // s, yet fire at most once.
        EveryPass(everySecondHandles, t, 1000, (t - lastTime) / 1000);
        lastTime = t;
    }
    if (t > lastMillisecond) {
        EveryPass(everyMillisecondHandles, t, 1, t - lastMillisecond);
        lastMillisecond = t;
    }
    if (t - lastMinute >= 60000 && !everyMinuteHandles.empty()) {
        EveryPass(everyMinuteHandles, t, 60000, (t - lastMinute) / 60000);
        lastMinute = t;
    }
}

void TimeModule::DeadlinePass(double t) {
    if (completeHandles.empty()) return;
    // A snapshot: callbacks may set or remove deadlines while this pass runs.
    const std::vector<std::pair<int, CompleteHandler>> snapshot(completeHandles.begin(),
                                                                completeHandles.end());
    removeList.clear();
    for (auto& [id, handler] : snapshot) {
        if (!handler) continue;
        // The due time is looked up live, so a deadline removed by an earlier handler of this pass
        // is skipped. One set by a handler is not in the snapshot and waits for the next frame.
        auto due = completeTimes.find(id);
        if (due == completeTimes.end() || due->second > t) continue;
        handler(id);
        // Noted only, and removed after the walk, so the timer's entries still exist while its own
        // handler runs.
        removeList.push_back(id);
    }
    std::vector<int> noted;
    noted.swap(removeList);
    for (int id : noted) RemoveTime(id);
}

void TimeModule::EveryPass(std::map<int, EveryHandleData>& handles, double t, double unitMs, double added) {
    if (handles.empty()) return;
    // Ids, not entries: an entry removed by an earlier handle of this pass is not called.
    std::vector<int> ids;
    ids.reserve(handles.size());
    for (auto& [id, data] : handles) ids.push_back(id);
    for (int id : ids) {
        auto it = handles.find(id);
        // `added` is in the unit of the pass. With a period of 3 and passes of 1.02 s the entry
        // gathers 1.02, 2.04, then 3.06 and fires on the third.
        if (it != handles.end()) it->second.Call(id, TimeLeft(id, t, unitMs), static_cast<float>(added));
    }
}

// ===================================================================================================
// [SECTION] frame timers
// ===================================================================================================

int TimeModule::AddVantaTimer(float duration, bool UseTimeScale, VantaCompleteHandler CompleteActive,
                              VantaUpdateHandler EveryUpdate, VantaCompleteHandler EverySecond) {
    const int id = NextId();
    VantaTimerDate once;
    once.id = id;
    once.duration = duration;
    once.UseTimeScale = UseTimeScale;
    once.CompleteActive = std::move(CompleteActive);
    once.UpdateActive = std::move(EveryUpdate);
    NewAddVantaTimer.push_back(std::move(once));
    if (EverySecond) {
        VantaTimerDate second;
        // The companion shares the id of the one-shot but lives in another map, so one removal
        // ends both, whether asked for or caused by completion.
        second.id = id;
        second.duration = 1;
        second.UseTimeScale = UseTimeScale;
        second.isLoop = true;
        second.CompleteActive = std::move(EverySecond);
        NewAddEverySecond.push_back(std::move(second));
    }
    return id;
}

int TimeModule::AddVantaEverySecondTimer(bool UseTimeScale, VantaCompleteHandler EverySecond) {
    VantaTimerDate timer;
    timer.id = NextId();
    timer.duration = 1;
    timer.UseTimeScale = UseTimeScale;
    timer.isLoop = true;
    timer.CompleteActive = std::move(EverySecond);
    NewAddEverySecond.push_back(std::move(timer));
    return NewAddEverySecond.back().id;
}

int TimeModule::AddVantaEveryMinuteTimer(bool UseTimeScale, VantaCompleteHandler EverySecond) {
    VantaTimerDate timer;
    timer.id = NextId();
    timer.duration = 60;
    timer.UseTimeScale = UseTimeScale;
    timer.isLoop = true;
    timer.CompleteActive = std::move(EverySecond);
    NewAddEveryMinute.push_back(std::move(timer));
    return NewAddEveryMinute.back().id;
}

// Takes effect at the start of the next pass, so a timer removed from a callback can still fire
// later in the same pass. An id with no timer has no effect.
void TimeModule::RemoveVantaTimer(int id) {
    CashCompleteVantaTimer.push_back(id);
}

void TimeModule::MoveInto(std::vector<VantaTimerDate>& queued, std::map<int, VantaTimerDate>& timers) {
    std::vector<VantaTimerDate> batch;
    batch.swap(queued);
    for (auto& timer : batch) timers[timer.id] = std::move(timer);
}

void TimeModule::AdvanceAll(std::map<int, VantaTimerDate>& timers, float scaled, float unscaled) {
    // Callbacks only queue additions and removals, so the map keeps its shape during the walk.
    for (auto& [id, timer] : timers) timer.Advance(scaled, unscaled);
}

void TimeModule::VantaTimerPass(float scaled, float unscaled) {
    // Removals asked for by callers join the timers that completed last frame, without duplicates,
    // and one loop then erases them from the three maps.
    for (int id : CashCompleteVantaTimer)
        if (std::find(CompleteVantaTimer.begin(), CompleteVantaTimer.end(), id) == CompleteVantaTimer.end())
            CompleteVantaTimer.push_back(id);
    CashCompleteVantaTimer.clear();
    for (int id : CompleteVantaTimer) {
        dicVantaTimer.erase(id);
        dicEverySecondTimer.erase(id);
        dicEveryMinuteTimer.erase(id);
    }
    CompleteVantaTimer.clear();
    MoveInto(NewAddVantaTimer, dicVantaTimer);
    MoveInto(NewAddEverySecond, dicEverySecondTimer);
    MoveInto(NewAddEveryMinute, dicEveryMinuteTimer);

    // Per-second callbacks run before the one-shots, so when a timer of 3 s ends on its third
    // second, that tick comes before the completion.
    AdvanceAll(dicEverySecondTimer, scaled, unscaled);
    for (auto& [id, timer] : dicVantaTimer) {
        timer.Advance(scaled, unscaled);
        // Erasing here would break the walk, so the id waits for the next pass. Until then
        // isComplete keeps the timer from completing again.
        if (timer.isComplete) CompleteVantaTimer.push_back(id);
    }
    AdvanceAll(dicEveryMinuteTimer, scaled, unscaled);
}

// ===================================================================================================
// [SECTION] clock readings
// ===================================================================================================

double TimeModule::ServiceTime() const {
    return MsBetween(*g_startTime, *g_now) + *g_timeDifference;
}

double TimeModule::GetNowTime() {
    *g_now = Engine::LocalClock::Now();
    return ServiceTime();
}

int TimeModule::GetNowTimeInt() {
    *g_now = Engine::LocalClock::Now();
    return SecondsFromStart(*g_now);
}

// Same count as GetNowTimeInt, server offset left out too, but in 64 bits, so it does not stop at
// INT_MAX.
int64_t TimeModule::GetNowTimeLong() {
    *g_now = Engine::LocalClock::Now();
    return std::chrono::duration_cast<std::chrono::seconds>(*g_now - *g_startTime).count();
}

// The value stored by the last Update, so it does not move within a frame.
double TimeModule::RealtimeSinceStartup() {
    return vantaRealTime * 1000;
}

void TimeModule::SetServerTime(double t) {
    if (!*g_isInit) {
        // On the first server time this makes the next every-second pass due at once, instead of
        // waiting on a mark taken from the unaligned clock.
        lastTime = 0;
        g_isInit = true;
    }
    // The offset closes the gap to the local clock: a server time of 1000 s with 990000 ms since
    // the start date gives 10000, and ServiceTime then reads 1000000.
    g_timeDifference = t * 1000 - MsBetween(*g_startTime, Engine::LocalClock::Now());
}

int TimeModule::GetToDayZeroTime() {
    return MidnightsAhead(1);
}

int TimeModule::GetNextDayTwoTime() {
    return MidnightsAhead(2);
}

// Shifts service time at once, while stored due times and the server offset keep their values. The
// offset was measured against the old date, so the start date has to be set before the server
// time.
void TimeModule::SetStartTime(int year, int month, int day) {
    g_startTime = Engine::LocalClock::At(year, month, day);
}

}  // namespace RavSDK
