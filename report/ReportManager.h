#pragma once
// The reporting component of the SDK layer, on the SDK scene object for the whole run. It turns a game
// run into events for the publisher SDK plug-in in two generations, switched by `useReportType`:
//  - old events: a key, a label and a count ("onEvent", "onEventOnlyOnce"), or a key, a label and a
//    duration in milliseconds ("onDuration");
//  - new events: a key and a JSON object ("onNewEvent", "onNewEventOnlyOnce"), built from the records of
//    JsonProperties.h, one cached record per type.
// It runs the play-time loop timers of the game run, the game mode and the open level on the timer
// service (a 30-second step each), and keeps the level-report state: a level is opened by a reported
// start, and its other events are refused (with an error) until then.
//
// It stays idle in this game (the level flow reports through the analytics adapter); the operations are
// the service that game code may call. Records are handed out by GetNewReportJsonData and passed back by
// pointer; a null record sends nothing.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/SceneSingleton.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/ProcessWide.h"
#include "report/JsonProperties.h"
#include "report/UseReportType.h"

namespace RavSDK {

namespace ReportRecords = NewReport::JsonProperties;

// The pass-through events that send the given record unchanged through OnNewEvent, by record type:
// NewReport_item_get(const item_get*) and so on.
// clang-format off
#define RAV_REPORT_PASS_THROUGH(X)                                                                   \
    X(game_ui_sort) X(item_get) X(item_cost) X(item_use)                                             \
    X(tools_unlock) X(tools_fail) X(tools_use)                                                       \
    X(develop_trail) X(develop_unlock) X(develop_use) X(develop_levelup)                             \
    X(element_use) X(element_result)                                                                 \
    X(activity_warmup) X(activity_unlock) X(activity_start) X(activity_success) X(activity_fail)     \
    X(activity_reset) X(activity_giveup) X(activity_reward) X(activity_complete)
// clang-format on

// Created by its owner (the SDK object); TryInstance() is the one created last, or null.
class ReportManager : public KivGF::SceneSingleton<ReportManager, KivGF::SingletonCreation::ByOwner> {
public:
    // Which events go out; ALL unless changed. Read afresh by every operation.
    static Engine::ProcessWide<UseReportType> useReportType;
    // `mode_level` of the last reported level start; every video event carries it.
    static Engine::ProcessWide<int> mode_Level;

    static bool isUseOldReport();  // OldReport or ALL
    static bool isUseNewReport();  // NewReport or ALL

    // ===============================================================================================
    // old events: each logs, then calls the plug-in; nothing while old events are off
    // ===============================================================================================

    void ReportEvent(const std::string& key, const std::string& label, int count);
    void OnEvenToOnlyOnce(const std::string& event_id, const std::string& label);  // count 1
    void OnEvenToOnlyOnce(const std::string& event_id, const std::string& label, int n);
    // "onDuration" takes the label before the duration.
    void ReportGameTimes(const std::string& key, int ms, const std::string& label);

    // ===============================================================================================
    // records and new events
    // ===============================================================================================

    // The cached record of type T (made and cached on first use), or with `IsNew` a fresh record that is
    // not cached (only when one is cached already). Either way `game_name` is set to the game name, and
    // `ClearProperties` clears the rest. A caller holding the cached record across two events of its
    // type sees it change.
    template <class T>
    std::shared_ptr<T> GetNewReportJsonData(bool ClearProperties, bool IsNew);

    // Sends the record as its key and compact JSON; nothing for a null record or while new events are
    // off. The once-only rule is the plug-in's; nothing here remembers what was sent.
    template <class T>
    void OnNewEvent(const T* obj) {
        static_assert(std::is_base_of_v<NewReportJsonProperties, T>, "a new-event record");
        SendNewEvent(obj, false);
    }
    template <class T>
    void OnNewEventOnlyOnce(const T* obj) {
        static_assert(std::is_base_of_v<NewReportJsonProperties, T>, "a new-event record");
        SendNewEvent(obj, true);
    }
    template <class T>
    [[deprecated("use OnNewEvent")]] void NewReportCustomize(const T* JsonData) {
        OnNewEvent(JsonData);
    }

    // ===============================================================================================
    // game run and game mode
    // ===============================================================================================

    // "playpeople" once only, the "start_first" and "start" events with the SDK data cache, and a
    // game-run timer that reports play time every 30 s. The timer is never stopped: two starts run two.
    void StartMineGame();
    void NewStartMineGame();
    // `times` in seconds: "playtime" in ms (old), "gaming" with `_duration` in seconds (new).
    void ReportGamePlayTime(int times);
    void NewReportGamePlayTime(int times);

    // Leaves the running mode (its unfinished step reported under its own name), makes `mineGameModel`
    // the current mode, reports its start and, unless it is "None", runs its play-time timer. An empty
    // name changes nothing.
    void StartGameModel(const std::string& mineGameModel);
    void NewStartGameModel(const std::string& mineGameModel);
    // At most one mode timer runs; a second is refused with an error.
    void AddGmaeModeTimer(const std::string& mineGameModel);
    // Stops the mode's timer and reports its unfinished step at once; nothing for a mode without one.
    void StopGameModeTimer(const std::string& mineGameModel);
    void ReportGameModelPlayTime(int times);  // seconds
    // Drops the mode timers without a final report; the mode name and the game-run timer stay.
    void MineGameExitLogic(const std::vector<std::any>& Args = {});

    // ===============================================================================================
    // the level timer
    // ===============================================================================================

    // Whole seconds the level timer has counted (paused time not included); 0 with no level timer, after
    // the timer service's own error.
    int GetGameLevelTime();
    // Removes the level timer without a final report.
    void StopGameLoopTimer();
    void PauseGameLoopTimer();
    void PlayGameLoopTimer();

    // ===============================================================================================
    // level events
    // ===============================================================================================

    // Old "starttimes" events (with the per-level keys in a mode ending in "LevelModel", labelled with
    // `LevelId`, or with the record's `mode_level` while new events are on too); with new events on and
    // a record, opens the level, restarts the level timer (the old one dropped without a report) and
    // sends "game_start".
    void NewReportGameStart(ReportRecords::game_start* game_Start, int LevelId);
    // The events of an open level: each sets `mode_name` and `_duration` (seconds of the level timer).
    // With no level open, each logs its own error and sends nothing, whatever the switch.
    void NewReportGameProgress(ReportRecords::game_progress* game_Progress);
    void NewReport_game_foreground(ReportRecords::game_foreground* game_foreground);
    void NewReport_game_background(ReportRecords::game_background* game_background);
    void NewReportGameFoul(ReportRecords::game_foul* game_Foul);
    void NewReportGameRevive(ReportRecords::game_revive* game_Revive);
    void NewReportGamePause(ReportRecords::game_pause* game_Pause);           // pauses the level timer
    void NewReportGameContinue(ReportRecords::game_continue* game_Continue);  // resumes it
    // These close the level and stop its timer (no final report). Fail and complete send their old
    // "overtimes" events first, open level or not.
    void NewReportGameSkip(ReportRecords::game_skip* game_skip);
    void NewReportGameFail(ReportRecords::game_fail* game_Fail, int LevelId);
    void NewReportGameComplete(ReportRecords::game_complete* game_Complete, int LevelId);
    // Closes the level whether or not one is open, stops its timer and sends "game_quit".
    void NewReportGameQuit(ReportRecords::game_quit* game_Quit);
    void NewReportGameLevelTime(ReportRecords::level_gaming* level_gaming);
    // The level timer's callback: one step's seconds as "level_gaming" (the cached record, not cleared).
    void ReportGameTimes(int time);

    // ===============================================================================================
    // videos, UI forms, guides
    // ===============================================================================================

    // Each carries the last level start's `mode_level` and the current mode; no level need be open.
    void NewReportVideoUnable(const std::string& video_name);
    void NewReportVideoNoAds(const std::string& video_name);
    void NewReportVideoShow(const std::string& video_name);
    void NewReportVideoClick(const std::string& video_name);
    void NewReportVideoSuccess(const std::string& video_name);
    void NewReportVideoFail(const std::string& video_name);
    void NewReportVideoPlay(const std::string& video_name);

    // `LastUIMode` and `_duration` have no member in their records and are not reported.
    void NewReportOpenUI(const std::string& UIName, const std::string& UImode, const std::string& LastUIName,
                         const std::string& LastUIMode);
    void NewReportCloseUI(const std::string& UIName, int _duration, const std::string& UImode);

    // Counted in the SDK data cache, which is saved after each: starts in one counter list, completions
    // and skips together in the other.
    void NewReportGuideStart(int guide_id, const std::string& guideModule, int mode_level);
    void NewReportGuideComplete(int guide_id, const std::string& guideModule, int mode_level);
    void NewReportGuideSkip(int guide_id, const std::string& guideModule, int mode_level);

    // ===============================================================================================
    // pass-through events: the record goes out as given
    // ===============================================================================================

    void NewReportSkinUnlock(const ReportRecords::skin_unlock* Skin_unlock);
    void NewReportSkinUse(const ReportRecords::skin_use* Skin_name);
    void NewReportTaskGet(const ReportRecords::task_get* Task_get);
    void NewReportTaskComplete(const ReportRecords::task_complete* Task_complete);
    void NewReportTaskRefresh(const ReportRecords::task_refresh* Task_refresh);
#define RAV_DECLARE_PASS_THROUGH(record) void NewReport_##record(const ReportRecords::record* ReportClass);
    RAV_REPORT_PASS_THROUGH(RAV_DECLARE_PASS_THROUGH)
#undef RAV_DECLARE_PASS_THROUGH

    // ===============================================================================================
    // inspection
    // ===============================================================================================

    bool IsLevelOpen() const {
        return EnterLvReport;
    }
    int LevelLoopTimerId() const {
        return levelLoopTimer;
    }  // -1: none
    const std::map<std::string, int>& GameModelLoopTimers() const {
        return dicGameModelLoopTimer;
    }

    void Awake() override;

private:
    using ReportStep = void (ReportManager::*)(int);
    using OwnsTimer = bool (ReportManager::*)(int) const;

    void HandOut(NewReportJsonProperties& record, bool ClearProperties) const;
    void SendNewEvent(const NewReportJsonProperties* obj, bool onlyOnce);

    // A loop timer of the reports (30-second step, flushed on focus loss, real time) whose steps go to
    // `report` while this manager lives and, with `owns`, while it still counts the timer as its own. A
    // timer it has let go but that was still queued when removed (so the service could not cancel it)
    // removes itself instead of reporting.
    int AddReportTimer(ReportStep report, OwnsTimer owns);
    bool OwnsLevelTimer(int id) const {
        return id == levelLoopTimer;
    }
    bool OwnsModeTimer(int id) const;
    void ReportMineGameTimes(int times) {
        ReportGamePlayTime(times);
    }
    void ReportGameModelTimes(int times) {
        ReportGameModelPlayTime(times);
    }
    void RemoveGameModeLoopTimer(int time) {
        ReportGameModelPlayTime(time);
    }

    // The level-label rule of level start and complete.
    static std::string LevelLabel(int LevelId, const int* recordLevel);
    void LevelEndOldEvents();
    void LevelKeysOldEvents(const char* everyKey, const char* firstKey, const std::string& label);
    template <class T>
    void OpenLevelEvent(T* record, std::string_view error, void (ReportManager::*timerStep)(), bool closes);
    template <class T>
    void VideoEvent(const std::string& video_name);
    template <class T>
    void GuideEvent(int guide_id, const std::string& guideModule, int mode_level, bool completions);

    // One record per type name, reused event after event.
    std::map<std::string, std::shared_ptr<NewReportJsonProperties>, std::less<>> dicJsonData;
    int levelLoopTimer = -1;
    bool EnterLvReport = false;  // from a reported level start until its end is reported
    // Mode name -> its play-time timer; never more than one entry.
    std::map<std::string, int> dicGameModelLoopTimer;
};

template <class T>
std::shared_ptr<T> ReportManager::GetNewReportJsonData(bool ClearProperties, bool IsNew) {
    static_assert(std::is_base_of_v<NewReportJsonProperties, T>, "a new-event record");
    auto& cached = dicJsonData[std::string(T::EventKey)];
    std::shared_ptr<T> record;
    if (!cached) {
        record = std::make_shared<T>();
        cached = record;
    } else if (IsNew) {
        record = std::make_shared<T>();
    } else {
        // The key is T's own type name, so the cached record is a T.
        record = std::static_pointer_cast<T>(cached);
    }
    HandOut(*record, ClearProperties);
    return record;
}

}  // namespace RavSDK
