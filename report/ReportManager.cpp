/*
 * Turns game, mode, level, video, UI and guide happenings into analytics reports on two paths,
 * which useReportType switches on singly or together. Old events go to AppUserAndroid as a key, a
 * label and a number; new events are records, written as JSON in SendNewEvent and passed to
 * AppUserManager. Repeating timers made by AddReportTimer report the time spent in the game run,
 * the mode and the level. StartGameModel sets the mode name that later records carry, and
 * NewReportGameStart must come before the level events that go through OpenLevelEvent, which are
 * refused otherwise.
 */
#include "report/ReportManager.h"

#include <climits>
#include <cstdint>

#include "base/setting/AppSetting.h"
#include "base/timer/TimeModule.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "report/ReportDefine.h"
#include "sdk/AppUserAndroid.h"
#include "sdk/AppUserManager.h"
#include "sdk/CashDataUtility.h"
#include "sdk/SdkDefine.h"

namespace RavSDK {

using CashData::CashDataUtility;
using KivGF::AppSetting;

// ===================================================================================================
// [SECTION] process-wide state and lifecycle
// ===================================================================================================

Engine::ProcessWide<UseReportType> ReportManager::useReportType{UseReportType::ALL};
// The level number taken from the latest game_start record, 0 before the first. Level timer steps
// and video events read it when they build their own records, long after the caller's record may
// be gone.
Engine::ProcessWide<int> ReportManager::mode_Level{0};

namespace {

// Initialised for its side effect: the type is registered under this name during static
// initialisation.
const auto kReportManager = Engine::RegisterComponent<ReportManager>("ReportManager");

// The mode name that stands for no mode: it gets no mode timer, and level starts and ends send no
// per-mode old event under it.
constexpr const char* kNoMode = "None";
constexpr std::string_view kLevelModeSuffix = "LevelModel";
// Asks whether AppSetting.MineGameName was set at the very start; logged when the current name or
// a stored one is empty.
constexpr const char* kGameNameWarning = "请检查下AppSetting.MineGameName是否在最开始设置了";

const std::string& GameName() {
    return AppSetting::MineGameName();
}

const std::string& ModeName() {
    return AppSetting::mineGameModelName();
}

// The ending of the name alone decides: "KartLevelModel" and plain "LevelModel" are level modes,
// "LevelModelB" is not. Renaming a mode can therefore switch its per-level old events on or off.
bool InLevelMode() {
    return ModeName().ends_with(kLevelModeSuffix);
}

// Seconds into the milliseconds of "onDuration", held at the ends of the int range instead of wrapping.
int SecondsToMs(int seconds) {
    // Multiplied in 64 bits, because the result leaves the int range from 2,147,484 seconds on:
    // that gives 2,147,484,000, which is held at 2,147,483,647.
    const int64_t ms = static_cast<int64_t>(seconds) * 1000;
    if (ms > INT_MAX) return INT_MAX;
    if (ms < INT_MIN) return INT_MIN;
    return static_cast<int>(ms);
}

}  // namespace

void ReportManager::Awake() {
    SceneSingleton::Awake();
    dicGameModelLoopTimer = {};
}

// ALL counts for this path and for the new one, so a single call can report in both forms.
bool ReportManager::isUseOldReport() {
    return *useReportType == UseReportType::OldReport || *useReportType == UseReportType::ALL;
}

bool ReportManager::isUseNewReport() {
    return *useReportType == UseReportType::NewReport || *useReportType == UseReportType::ALL;
}

// ===================================================================================================
// [SECTION] old events
// ===================================================================================================

void ReportManager::ReportEvent(const std::string& key, const std::string& label, int count) {
    if (!isUseOldReport()) return;
    Engine::Log::Info("上报：ReportEvent:key[{0}]--label[{1}]--count[{2}]", key, label, count);
    AppUserAndroid::OnEvent(key, label, count);
}

// Nothing here remembers what was sent before; each call is passed on to OnEventOnlyOnce, with a
// fixed count of 1 in this overload.
void ReportManager::OnEvenToOnlyOnce(const std::string& event_id, const std::string& label) {
    if (!isUseOldReport()) return;
    Engine::Log::Info("上报：OnEvenToOnlyOnce:key[" + event_id + "]--label[" + label + "]--count[1]");
    AppUserAndroid::OnEventOnlyOnce(event_id, label, 1);
}

void ReportManager::OnEvenToOnlyOnce(const std::string& event_id, const std::string& label, int n) {
    if (!isUseOldReport()) return;
    Engine::Log::Info("上报：OnEvenToOnlyOnce:key[{0}]--label[{1}]--count[{2}]", event_id, label, n);
    AppUserAndroid::OnEventOnlyOnce(event_id, label, n);
}

void ReportManager::ReportGameTimes(const std::string& key, int ms, const std::string& label) {
    if (!isUseOldReport()) return;
    Engine::Log::Info("调用代理层ReportGameTimes:key[{0}]--ms[{1}]--label[{2}]", key, ms, label);
    // OnDuration takes the label before the time, the reverse of this method's own parameters.
    AppUserAndroid::OnDuration(key, label, ms);
}

// ===================================================================================================
// [SECTION] records and new events
// ===================================================================================================

void ReportManager::HandOut(NewReportJsonProperties& record, bool ClearProperties) const {
    record.SetGameName(GameName());
    // Without clearing, the other members keep what the record already held. ReportGameTimes
    // relies on this for the nulls in its JSON.
    if (ClearProperties) record.ClearProperties();
}

void ReportManager::SendNewEvent(const NewReportJsonProperties* obj, bool onlyOnce) {
    if (!isUseNewReport() || !obj) return;
    const std::string key = obj->GetEventKey();
    const std::string json = obj->ToJsonText();
    const char* prefix = onlyOnce ? "上报：OnNewEventOnlyOnce:key[" : "上报：OnNewEvent:key[";
    Engine::Log::Info(prefix + key + "]--JsonProperties[" + json + "]");
    // Looked up after the log line, so an event can appear in the log and still not be sent. With
    // no manager it is dropped after the error; it is not queued for later.
    AppUserManager* users = AppUserManager::TryInstance();
    if (!users) {
        Engine::Log::Error("ReportManager: no AppUserManager to send the new event [{0}] to", key);
        return;
    }
    if (onlyOnce)
        users->OnNewEventOnlyOnce(key, json);
    else
        users->OnNewEvent(key, json);
}

// ===================================================================================================
// [SECTION] report timers
// ===================================================================================================

int ReportManager::AddReportTimer(ReportStep report, OwnsTimer owns) {
    // The timer service holds the callback; a weak handle keeps it from reaching a destroyed manager.
    auto id = std::make_shared<int>(-1);
    Engine::Ref<ReportManager> self(this);
    // The step needs its timer's id, which is known only when AddLoopTimer returns, so the two
    // share it through a pointer that starts at -1. Each run asks `owns` whether the manager still
    // holds that id; if not, or if the manager is gone, the timer removes itself and reports
    // nothing. A null `owns` skips the question, so such a timer ends itself only when the manager
    // is gone.
    auto step = [self, id, report, owns](int seconds) {
        ReportManager* manager = self.Get();
        if (manager && (!owns || (manager->*owns)(*id))) return (manager->*report)(seconds);
        TimeModule::Instance()->RemoveLoopTimer(*id);
    };
    *id = TimeModule::Instance()->AddLoopTimer(SdkDefine::ReportIntervalTimes, true, step, true, false);
    return *id;
}

// Searches by id and not by mode name, so a timer whose entry was erased or replaced no longer
// counts as owned, and its next step removes it.
bool ReportManager::OwnsModeTimer(int id) const {
    for (const auto& [mode, timer] : dicGameModelLoopTimer)
        if (timer == id) return true;
    return false;
}

// ===================================================================================================
// [SECTION] game run and game mode
// ===================================================================================================

void ReportManager::StartMineGame() {
    if (isUseOldReport()) OnEvenToOnlyOnce(ReportDefine::playpeople, GameName());
    if (isUseNewReport()) NewStartMineGame();
    // Game-run time belongs to no mode or level, so this timer has no owner check and carries on
    // through their changes. It is added whichever path is switched on.
    AddReportTimer(&ReportManager::ReportMineGameTimes, nullptr);
}

void ReportManager::NewStartMineGame() {
    // The stored data must be read before lastGameName and GameIsplayed are used, and saved after
    // they change, or the next run would work from old values.
    CashDataUtility::ReadData();
    auto& cash = CashDataUtility::SDKCashData();
    auto first = GetNewReportJsonData<ReportRecords::start_first>(true, false);
    auto start = GetNewReportJsonData<ReportRecords::start>(true, false);
    // The stored name must be taken before it is overwritten. If the last run was "Kart" and this
    // one is "Golf", the record carries "Golf" with game_name_last "Kart", and "Golf" is kept for
    // the next run.
    start->game_name_last = cash.lastGameName;
    cash.lastGameName = start->game_name;

    bool found = false;
    for (const std::string& played : cash.GameIsplayed) {
        if (played.empty())
            Engine::Log::Warning(kGameNameWarning);
        else if (played == GameName())
            found = true;
    }
    // The current name is added once. With "Kart" stored and "Golf" running, the list grows to two
    // names and game_total is 2; a later "Golf" run finds its name and stays at 2. An empty
    // current name is not added.
    if (!found) {
        if (GameName().empty())
            Engine::Log::Warning(kGameNameWarning);
        else
            cash.GameIsplayed.push_back(GameName());
    }
    first->game_total = static_cast<int>(cash.GameIsplayed.size());

    OnNewEventOnlyOnce(first.get());
    OnNewEvent(start.get());
    CashDataUtility::SaveData();
}

void ReportManager::ReportGamePlayTime(int times) {
    // The old event takes milliseconds and the new one seconds: 30 goes out as 30000 here and as a
    // _duration of 30 below.
    if (isUseOldReport()) ReportGameTimes(ReportDefine::playtime, SecondsToMs(times), GameName());
    if (isUseNewReport()) NewReportGamePlayTime(times);
}

void ReportManager::NewReportGamePlayTime(int times) {
    auto gaming = GetNewReportJsonData<ReportRecords::gaming>(true, false);
    gaming->_duration = times;
    OnNewEvent(gaming.get());
}

// An empty name changes nothing, so the current mode and its timer go on. Starting the current
// mode again is not ignored: its timer is replaced and another start is reported.
void ReportManager::StartGameModel(const std::string& mineGameModel) {
    if (mineGameModel.empty()) return Engine::Log::Error("切换模式失败，模式名称为空字符串");
    if (ModeName() != kNoMode) {
        // Still under the old name, so its unfinished step is reported as the old mode's.
        Engine::Log::Info("离开模式[" + ModeName() + "]");
        StopGameModeTimer(ModeName());
    }
    // Must be set before the new timer is added, because ReportGameModelPlayTime takes the mode
    // from ModeName() at the time it reports, not from the timer.
    AppSetting::mineGameModelName() = mineGameModel;
    if (isUseOldReport())
        OnEvenToOnlyOnce(ReportDefine::Key(ReportDefine::playpeopleGameModel), mineGameModel);
    if (isUseNewReport()) NewStartGameModel(mineGameModel);
    Engine::Log::Info("开始模式[" + ModeName() + "]");
    // Entering "None" is still reported as a mode start above, but no time is counted for it.
    if (mineGameModel != kNoMode) AddGmaeModeTimer(mineGameModel);
}

void ReportManager::NewStartGameModel(const std::string& mineGameModel) {
    auto start = GetNewReportJsonData<ReportRecords::mode_start>(true, false);
    start->mode_name = mineGameModel;
    OnNewEvent(start.get());
}

// Keeps the map at one entry at most. A call made while a timer exists logs an error and leaves
// that timer running, so the old mode has to be stopped first, as StartGameModel does.
void ReportManager::AddGmaeModeTimer(const std::string& mineGameModel) {
    if (dicGameModelLoopTimer.contains(mineGameModel))
        return Engine::Log::Error("已存在当前模式[" + mineGameModel + "]的计时器");
    if (!dicGameModelLoopTimer.empty())
        return Engine::Log::Error("模式计时器必须唯一，请先停掉之前的模式计时器");
    // The right side is evaluated first, so the map gets its entry only once the timer's id is
    // known.
    dicGameModelLoopTimer[mineGameModel] =
        AddReportTimer(&ReportManager::ReportGameModelTimes, &ReportManager::OwnsModeTimer);
}

void ReportManager::StopGameModeTimer(const std::string& mineGameModel) {
    auto it = dicGameModelLoopTimer.find(mineGameModel);
    if (it == dicGameModelLoopTimer.end()) return;
    // The entry stays in the map until the removal returns, so a last step reported during that
    // call still finds its timer owned. A mode with no timer is passed over above.
    TimeModule::Instance()->RemoveLoopTimer(it->second,
                                            LoopTimerCallBack(this, &ReportManager::RemoveGameModeLoopTimer));
    dicGameModelLoopTimer.erase(it);
}

void ReportManager::ReportGameModelPlayTime(int times) {
    if (isUseNewReport()) {
        auto gaming = GetNewReportJsonData<ReportRecords::mode_gaming>(true, false);
        gaming->mode_name = ModeName();
        gaming->_duration = times;
        OnNewEvent(gaming.get());
    }
    if (isUseOldReport())
        ReportGameTimes(ReportDefine::Key(ReportDefine::playtimeGameModel), SecondsToMs(times), ModeName());
}

void ReportManager::MineGameExitLogic(const std::vector<std::any>& /*Args*/) {
    // Emptied by the swap before any timer is removed, so a step that still runs finds itself
    // unowned, and the loop walks a map that nothing else can change. No callback is passed here,
    // unlike in StopGameModeTimer.
    std::map<std::string, int> timers;
    timers.swap(dicGameModelLoopTimer);
    for (const auto& [mode, id] : timers) TimeModule::Instance()->RemoveLoopTimer(id);
}

// ===================================================================================================
// [SECTION] the level timer
// ===================================================================================================

int ReportManager::GetGameLevelTime() {
    return TimeModule::Instance()->GetLoopTimerValue(levelLoopTimer);
}

void ReportManager::StopGameLoopTimer() {
    TimeModule::Instance()->RemoveLoopTimer(levelLoopTimer);
    // -1 means no level timer. GetGameLevelTime looks the timer up by this id, so the level's time
    // has to be read before this method runs.
    levelLoopTimer = -1;
}

void ReportManager::PauseGameLoopTimer() {
    TimeModule::Instance()->PauseLoopTimer(levelLoopTimer);
}

void ReportManager::PlayGameLoopTimer() {
    TimeModule::Instance()->PlayLoopTimer(levelLoopTimer);
}

// ===================================================================================================
// [SECTION] level events
// ===================================================================================================

std::string ReportManager::LevelLabel(int LevelId, const int* recordLevel) {
    // The record's level wins while the new path is on, so both paths name the same level. With
    // LevelId 12 and mode_level 3 the label is "3"; with old reports alone, or no record, it is
    // "12".
    if (isUseNewReport() && recordLevel) return std::to_string(*recordLevel);
    return std::to_string(LevelId);
}

// Sends one pair of old events, a repeatable one and a once-only one, with the level as label.
// Both keys passed in end in "_", so the game name is added to each; outside a level mode nothing
// is sent.
void ReportManager::LevelKeysOldEvents(const char* everyKey, const char* firstKey, const std::string& label) {
    if (!InLevelMode()) return;
    ReportEvent(ReportDefine::Key(everyKey), label, 0);
    OnEvenToOnlyOnce(ReportDefine::Key(firstKey), label);
}

void ReportManager::LevelEndOldEvents() {
    ReportEvent(ReportDefine::overtimes, GameName(), 0);
    if (ModeName() != kNoMode)
        ReportEvent(ReportDefine::Key(ReportDefine::overtimesGameModel), ModeName(), 0);
}

void ReportManager::NewReportGameStart(ReportRecords::game_start* game_Start, int LevelId) {
    if (isUseOldReport()) {
        const std::string label = LevelLabel(LevelId, game_Start ? &game_Start->mode_level : nullptr);
        ReportEvent(ReportDefine::starttimes, GameName(), 0);
        if (ModeName() != kNoMode)
            ReportEvent(ReportDefine::Key(ReportDefine::starttimesGameModel), ModeName(), 0);
        LevelKeysOldEvents(ReportDefine::levelstarttimes, ReportDefine::levelFirsstarttimes, label);
    }
    // The old events above are sent even without a record. From here on a null record or a
    // switched-off new path leaves the level state as it was.
    if (!isUseNewReport() || !game_Start) return;
    game_Start->mode_name = ModeName();
    mode_Level = game_Start->mode_level;
    // Opens the level for OpenLevelEvent. A start while another level is open is accepted: the new
    // one takes over, and no ending is reported for the old one.
    EnterLvReport = true;
    if (levelLoopTimer != -1) StopGameLoopTimer();  // the old level's unfinished step is dropped
    // The cast picks the overload of ReportGameTimes that takes only seconds, not the one that
    // sends an old duration event.
    levelLoopTimer = AddReportTimer(static_cast<ReportStep>(&ReportManager::ReportGameTimes),
                                    &ReportManager::OwnsLevelTimer);
    OnNewEvent(game_Start);
}

// The common path of the level events: refuse when no level is open, fill in mode and time, change
// the level state, then send. `timerStep` may pause, resume or stop the level timer, and null
// leaves it running. With `closes` set, a second ending is refused until the next
// NewReportGameStart. A null record returns before any state changes, so it does not close the
// level.
template <class T>
void ReportManager::OpenLevelEvent(T* record, std::string_view error, void (ReportManager::*timerStep)(),
                                   bool closes) {
    if (!EnterLvReport) return Engine::Log::Error(error);
    if (!isUseNewReport() || !record) return;
    record->mode_name = ModeName();
    // Read before `timerStep`, because StopGameLoopTimer resets the timer id and the level's time
    // could no longer be looked up.
    record->_duration = GetGameLevelTime();
    if (closes) EnterLvReport = false;
    if (timerStep) (this->*timerStep)();
    OnNewEvent(record);
}

void ReportManager::NewReportGameProgress(ReportRecords::game_progress* game_Progress) {
    OpenLevelEvent(game_Progress, "关卡进度[GameProgress]上报不合法，请先开始关卡GameStart上报", nullptr,
                   false);
}

void ReportManager::NewReport_game_foreground(ReportRecords::game_foreground* game_foreground) {
    OpenLevelEvent(game_foreground, "关卡进度[foreground]上报不合法，请先开始关卡GameStart上报", nullptr,
                   false);
}

void ReportManager::NewReport_game_background(ReportRecords::game_background* game_background) {
    OpenLevelEvent(game_background, "关卡进度[background]上报不合法，请先开始关卡GameStart上报", nullptr,
                   false);
}

void ReportManager::NewReportGameFoul(ReportRecords::game_foul* game_Foul) {
    OpenLevelEvent(game_Foul, "关卡犯规[GameFoul]上报不合法，请先开始关卡GameStart上报", nullptr, false);
}

void ReportManager::NewReportGameRevive(ReportRecords::game_revive* game_Revive) {
    OpenLevelEvent(game_Revive, "关卡复活[GameRevive]上报不合法，请先开始关卡GameStart上报", nullptr, false);
}

// The level stays open while its timer is paused, so a foul, a revive or an ending is still
// accepted before NewReportGameContinue.
void ReportManager::NewReportGamePause(ReportRecords::game_pause* game_Pause) {
    OpenLevelEvent(game_Pause, "关卡暂停[GamePause]上报不合法，请先开始关卡GameStart上报",
                   &ReportManager::PauseGameLoopTimer, false);
}

void ReportManager::NewReportGameContinue(ReportRecords::game_continue* game_Continue) {
    OpenLevelEvent(game_Continue, "关卡继续[GameContinue]上报不合法，请先开始关卡GameStart上报",
                   &ReportManager::PlayGameLoopTimer, false);
}

void ReportManager::NewReportGameSkip(ReportRecords::game_skip* game_skip) {
    OpenLevelEvent(game_skip, "关卡跳过[GameSkip]上报不合法，请先开始关卡GameStart上报",
                   &ReportManager::StopGameLoopTimer, true);
}

void ReportManager::NewReportGameFail(ReportRecords::game_fail* game_Fail, int /*LevelId*/) {
    // The old ending events need no open level; only the new event below is refused without one.
    if (isUseOldReport()) LevelEndOldEvents();
    OpenLevelEvent(game_Fail, "关卡失败[GameFail]上报不合法，请先开始关卡GameStart上报",
                   &ReportManager::StopGameLoopTimer, true);
}

void ReportManager::NewReportGameComplete(ReportRecords::game_complete* game_Complete, int LevelId) {
    if (isUseOldReport()) {
        LevelEndOldEvents();
        const std::string label = LevelLabel(LevelId, game_Complete ? &game_Complete->mode_level : nullptr);
        LevelKeysOldEvents(ReportDefine::levelovertimes, ReportDefine::levelFirstovertimes, label);
    }
    OpenLevelEvent(game_Complete, "关卡完成[GameComplete]上报不合法，请先开始关卡GameStart上报",
                   &ReportManager::StopGameLoopTimer, true);
}

void ReportManager::NewReportGameQuit(ReportRecords::game_quit* game_Quit) {
    if (!isUseNewReport() || !game_Quit) return;
    // No open-level check: a quit always closes. Like the other level endings it is then reported.
    game_Quit->mode_name = ModeName();
    // Read before StopGameLoopTimer for the same reason as in OpenLevelEvent.
    game_Quit->_duration = GetGameLevelTime();
    EnterLvReport = false;
    StopGameLoopTimer();
    OnNewEvent(game_Quit);
}

// Fills in the mode alone. Level and duration are the caller's to set, as ReportGameTimes does for
// each timer step.
void ReportManager::NewReportGameLevelTime(ReportRecords::level_gaming* level_gaming) {
    if (!isUseNewReport() || !level_gaming) return;
    level_gaming->mode_name = ModeName();
    OnNewEvent(level_gaming);
}

void ReportManager::ReportGameTimes(int time) {
    // Not cleared: the members that are never set stay null in its JSON.
    auto record = GetNewReportJsonData<ReportRecords::level_gaming>(false, false);
    // Taken from the shared value, since a timer step has no game_start record at hand.
    record->mode_level = *mode_Level;
    record->_duration = time;  // one step's seconds, not the level's running total
    NewReportGameLevelTime(record.get());
}

// ===================================================================================================
// [SECTION] videos, UI forms, guides
// ===================================================================================================

template <class T>
void ReportManager::VideoEvent(const std::string& video_name) {
    if (!isUseNewReport()) return;
    // mode_level is that of the level started last. The level endings do not reset it, so a video
    // shown between levels still carries the previous level's number.
    auto record = GetNewReportJsonData<T>(true, false);
    record->video_name = video_name;
    record->mode_level = *mode_Level;
    record->mode_name = ModeName();
    OnNewEvent(record.get());
}

void ReportManager::NewReportVideoUnable(const std::string& video_name) {
    VideoEvent<ReportRecords::video_unable>(video_name);
}
void ReportManager::NewReportVideoNoAds(const std::string& video_name) {
    VideoEvent<ReportRecords::video_noAds>(video_name);
}
void ReportManager::NewReportVideoShow(const std::string& video_name) {
    VideoEvent<ReportRecords::video_show>(video_name);
}
void ReportManager::NewReportVideoClick(const std::string& video_name) {
    VideoEvent<ReportRecords::video_click>(video_name);
}
void ReportManager::NewReportVideoSuccess(const std::string& video_name) {
    VideoEvent<ReportRecords::video_success>(video_name);
}
void ReportManager::NewReportVideoFail(const std::string& video_name) {
    VideoEvent<ReportRecords::video_fail>(video_name);
}
void ReportManager::NewReportVideoPlay(const std::string& video_name) {
    VideoEvent<ReportRecords::video_play>(video_name);
}

void ReportManager::NewReportOpenUI(const std::string& UIName, const std::string& UImode,
                                    const std::string& LastUIName, const std::string& /*LastUIMode*/) {
    if (!isUseNewReport()) return;
    auto record = GetNewReportJsonData<ReportRecords::ui_open>(true, false);
    record->ui_name = UIName;
    // The record was cleared when handed out, so an omitted mode or previous form is sent as ""
    // and not as null.
    if (!UImode.empty()) record->mode_name = UImode;
    if (!LastUIName.empty()) record->ui_name_last = LastUIName;
    OnNewEvent(record.get());
}

void ReportManager::NewReportCloseUI(const std::string& UIName, int /*_duration*/,
                                     const std::string& UImode) {
    if (!isUseNewReport()) return;
    auto record = GetNewReportJsonData<ReportRecords::ui_close>(true, false);
    record->ui_name = UIName;
    if (!UImode.empty()) record->mode_name = UImode;
    OnNewEvent(record.get());
}

// Starts count on one stored counter, completions and skips on another, chosen by `completions`. A
// guide completed once and then skipped therefore sends guide_count 1 and then 2.
template <class T>
void ReportManager::GuideEvent(int guide_id, const std::string& guideModule, int mode_level,
                               bool completions) {
    if (!isUseNewReport()) return;
    auto record = GetNewReportJsonData<T>(true, false);
    auto& cash = CashDataUtility::SDKCashData();
    auto* counter = CashData::CashData::GetGuideCashData(
        guide_id, completions ? cash.CompleteguideCount : cash.StartguideCount);
    // Without a counter nothing is sent or saved, since the event would have no guide_count.
    if (!counter) return Engine::Log::Info("Report：引导缓存数据未找到");
    // Raised before it is copied into the record, so the count includes this event: a stored 2 is
    // sent as 3. The save at the end keeps it for later runs.
    counter->count += 1;
    record->guide_id = std::to_string(guide_id);
    record->mode_name = guideModule;
    record->mode_level = mode_level;
    record->guide_count = counter->count;
    OnNewEvent(record.get());
    CashDataUtility::SaveData();
}

void ReportManager::NewReportGuideStart(int guide_id, const std::string& guideModule, int mode_level) {
    GuideEvent<ReportRecords::guide_start>(guide_id, guideModule, mode_level, false);
}

void ReportManager::NewReportGuideComplete(int guide_id, const std::string& guideModule, int mode_level) {
    GuideEvent<ReportRecords::guide_complete>(guide_id, guideModule, mode_level, true);
}

void ReportManager::NewReportGuideSkip(int guide_id, const std::string& guideModule, int mode_level) {
    // A skip counts on the completion counter.
    GuideEvent<ReportRecords::guide_skip>(guide_id, guideModule, mode_level, true);
}

// ===================================================================================================
// [SECTION] pass-through events
// ===================================================================================================

void ReportManager::NewReportSkinUnlock(const ReportRecords::skin_unlock* Skin_unlock) {
    // Sent just as the caller filled it: neither mode name nor duration is added here, nor in the
    // methods below.
    if (isUseNewReport()) OnNewEvent(Skin_unlock);
}
void ReportManager::NewReportSkinUse(const ReportRecords::skin_use* Skin_name) {
    if (isUseNewReport()) OnNewEvent(Skin_name);
}
void ReportManager::NewReportTaskGet(const ReportRecords::task_get* Task_get) {
    if (isUseNewReport()) OnNewEvent(Task_get);
}
void ReportManager::NewReportTaskComplete(const ReportRecords::task_complete* Task_complete) {
    if (isUseNewReport()) OnNewEvent(Task_complete);
}
void ReportManager::NewReportTaskRefresh(const ReportRecords::task_refresh* Task_refresh) {
    if (isUseNewReport()) OnNewEvent(Task_refresh);
}

// Defines one method for a record name: `##` joins the name to the `NewReport_` prefix, and the
// same name gives the parameter its type. It has no path check of its own, as SendNewEvent makes
// that check and drops null records.
#define RAV_DEFINE_PASS_THROUGH(record)                                                \
    void ReportManager::NewReport_##record(const ReportRecords::record* ReportClass) { \
        OnNewEvent(ReportClass);                                                       \
    }
// Expands the macro for each name in the list, so a record added there gets its definition here
// without further code.
RAV_REPORT_PASS_THROUGH(RAV_DEFINE_PASS_THROUGH)
#undef RAV_DEFINE_PASS_THROUGH

}  // namespace RavSDK
