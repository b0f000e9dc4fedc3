#pragma once
// The timer service of the SDK layer, one scene component updated every frame. Three families of timers
// share one id counter:
//  - loop timers count frame time and call back every N seconds; they pause, resume, reset, and flush
//    their partial step when the app loses focus;
//  - clock timers (deadlines, countdowns, every-millisecond/second/minute callbacks) run on the service
//    clock: wall-clock milliseconds since a start date, optionally aligned with a server's time;
//  - frame timers are one-shot with per-frame progress, or repeat every second or minute of frame time.
// While IsLookVideo is set (a rewarded video plays), real-time loop timers stand still and focus changes
// flush nothing.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/SceneSingleton.h"
#include "base/timer/EveryHandleData.h"
#include "base/timer/LoopTimerData.h"
#include "base/timer/VantaTimerDate.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/ProcessWide.h"
#include "platform/engine/time/LocalClock.h"

namespace RavSDK {

using CompleteHandler = Engine::Delegate<void(int)>;  // the id that came due

// Instance() creates it on first use, on the object named "TimeModule" (made when there is none), which
// then survives scene loads.
class TimeModule : public KivGF::SceneSingleton<TimeModule> {
public:
    // A rewarded video is being watched; written by the SDK ad bridge.
    static Engine::ProcessWide<bool> IsLookVideo;

    // --- loop timers ---
    // Active from the start of the next loop-timer pass; never refused.
    int AddLoopTimer(int LoopSteepTime, bool UseGamePause, LoopTimerCallBack CompleteCallBack, bool AutoPaly,
                     bool UseTimeScale);
    int AddLoopTimer(int LoopSteepTime, LoopTimerCallBack LoopTimeCompleteCallBack, bool AutoPaly,
                     bool UseTimeScale);
    void PauseLoopTimer(int Id);
    void PlayLoopTimer(int Id);
    void ResetLoopTimer(int Id);
    int GetLoopTimerValue(int Id);  // whole seconds counted in all; 0 for an unknown id
    // Removed at the next loop-timer pass; an active timer tells `RemoveLoopTimerCallBack` its unfinished
    // whole seconds at once.
    void RemoveLoopTimer(int Id, LoopTimerCallBack RemoveLoopTimerCallBack = {});
    // The active timer of this id, or null (read-only, for inspection).
    const LoopTimerData* FindLoopTimer(int Id) const;
    // Removed and waiting for the next pass to take it out.
    bool RemovalQueued(int id) const;

    // --- clock timers: times in ms of the service clock; an add without its callback returns -1 ---
    int SetDeadLine(int deadLine, CompleteHandler cHandle, EveryHandle eHandle = {});  // seconds
    int SetDeadLineMs(double deadLine, CompleteHandler cHandle, EveryHandle eHandle = {});
    int SetDeadLineStr(const std::string& deadLine, CompleteHandler cHandle, EveryHandle eHandle = {});
    int SetCountDown(int sec, CompleteHandler cHandle, EveryHandle eHandle = {});
    // `sec` is in milliseconds; `eHandle` ticks every millisecond pass.
    int SetCountDownByMillisecond(int sec, CompleteHandler cHandle, EveryHandle eHandle = {});
    int SetEverySecond(EveryHandle eHandle, int t);
    int SetEveryMilliSecond(EveryHandle eHandle, int t);
    int SetEveryMinute(EveryHandle eHandle, int t);
    void RemoveTime(int id);

    // --- frame timers: seconds of frame time ---
    int AddVantaTimer(float duration, bool UseTimeScale, VantaCompleteHandler CompleteActive,
                      VantaUpdateHandler EveryUpdate = {}, VantaCompleteHandler EverySecond = {});
    int AddVantaEverySecondTimer(bool UseTimeScale, VantaCompleteHandler EverySecond);
    int AddVantaEveryMinuteTimer(bool UseTimeScale, VantaCompleteHandler EverySecond);
    void RemoveVantaTimer(int id);  // at the start of the next frame-timer pass

    // --- clock readings ---
    double GetNowTime();  // the service time t, ms
    int GetNowTimeInt();  // whole seconds from the start date to now, server offset left out
    int64_t GetNowTimeLong();
    double RealtimeSinceStartup();   // ms
    void SetServerTime(double t);    // t: the server's time in seconds
    static int GetToDayZeroTime();   // seconds from the start date to the coming midnight
    static int GetNextDayTwoTime();  // seconds from the start date to the midnight after that
    static void SetStartTime(int year, int month, int day);
    static Engine::LocalTime defaultTime();  // 1970-01-01 08:00:00, the epoch in UTC+8

    // Everything the service holds: timers of every kind, and those queued to be added or removed.
    size_t TimerCount() const;

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    friend class KivGF::SceneSingleton<TimeModule>;
    static TimeModule* CreateInstance();  // how Instance() finds or makes the service
    int NextId() { return ++timeId; }
    double ServiceTime() const;
    int AddClockTimer(double due, CompleteHandler cHandle, EveryHandle eHandle, bool everyMillisecond);
    int AddEvery(std::map<int, EveryHandleData>& into, EveryHandle eHandle, int t);
    // Whole units of `unitMs` left until the id's due time, or 0 when it has none.
    int TimeLeft(int id, double t, double unitMs) const;
    void DeadlinePass(double t);
    void EveryPass(std::map<int, EveryHandleData>& handles, double t, double unitMs, double added);
    void ClockPasses(double t);
    void LoopTimerPass(float elapse, float real);
    void VantaTimerPass(float scaled, float unscaled);
    static void AdvanceAll(std::map<int, VantaTimerDate>& timers, float scaled, float unscaled);
    static void MoveInto(std::vector<VantaTimerDate>& queued, std::map<int, VantaTimerDate>& timers);
    void Clear();

    double lastTime = 0;         // service time of the last every-second pass, ms
    double lastMillisecond = 0;  // ... every-millisecond pass
    double lastMinute = 0;       // ... every-minute pass
    int timeId = 0;
    double vantaRealTime = 0;  // seconds of real time since start-up
    std::map<int, CompleteHandler> completeHandles;
    std::map<int, double> completeTimes;  // due time t, ms
    std::map<int, EveryHandleData> everySecondHandles;
    std::map<int, EveryHandleData> everyMillisecondHandles;
    std::map<int, EveryHandleData> everyMinuteHandles;
    std::map<int, LoopTimerData> loopTimers;
    std::vector<LoopTimerData> AddLoopTimerData;
    std::vector<int> loopTimerRemoveID;
    std::vector<int> removeList;
    std::map<int, VantaTimerDate> dicVantaTimer;
    std::map<int, VantaTimerDate> dicEverySecondTimer;
    std::map<int, VantaTimerDate> dicEveryMinuteTimer;
    std::vector<VantaTimerDate> NewAddVantaTimer;
    std::vector<VantaTimerDate> NewAddEverySecond;
    std::vector<VantaTimerDate> NewAddEveryMinute;
    std::vector<int> CompleteVantaTimer;
    std::vector<int> CashCompleteVantaTimer;
};

}  // namespace RavSDK
