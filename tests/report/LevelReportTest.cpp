// The level report events of the report manager: the life of a level with its play-time timer, the old
// per-level keys, videos, UI forms, guide counters and the pass-through events.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/setting/AppSetting.h"
#include "report/ReportManager.h"
#include "report/ReportTestWorld.h"
#include "sdk/CashDataUtility.h"

namespace RavSDK {
namespace {

using namespace ReportRecords;
using CashData::CashDataUtility;
using Engine::LogLevel;
using Strings = std::vector<std::string>;

// A record as a caller gets it before filling it in: the cached one, cleared.
template <class T>
std::shared_ptr<T> Cleared(ReportManager& r) {
    // Used by the tables of cases below, whose functions get the manager and no fixture. The calls
    // there pass the raw pointer of the returned temporary, which lives until the end of the full
    // expression and so through the whole report.
    return r.GetNewReportJsonData<T>(true, false);
}

class LevelReportTest : public ReportTestWorld {
protected:
    // A level start as a caller makes it: the record from the cache, its level filled in.
    void StartLevel(int modeLevel, int levelId = 1) {
        // The mode name is left empty here; the manager fills it from the app setting, which is
        // why tests set mineGameModelName before starting a level. The record's mode_level and
        // levelId are separate values, so that a test can tell which of them ended up in an event.
        auto record = reports->GetNewReportJsonData<game_start>(true, false);
        record->mode_level = modeLevel;
        reports->NewReportGameStart(record.get(), levelId);
    }
    template <class T>
    std::shared_ptr<T> Record() {
        return Cleared<T>(*reports);
    }
};

// ---------------------------------------------------------------------------------------------------
// the level and its timer

TEST_F(LevelReportTest, ProgressAfter45SecondsCountsFromTheStartWithOneLevelStepBetween) {
    // Set before the start because StartLevel gives no mode name of its own. Both the start event
    // and the later level step must carry it.
    KivGF::AppSetting::mineGameModelName() = "Story";
    StartLevel(3);
    EXPECT_TRUE(reports->IsLevelOpen());
    EXPECT_EQ(NewEvents("game_start")[0]["mode_name"], "Story");
    EXPECT_EQ(NewEvents("game_start")[0]["mode_level"], 3);
    // Taken after the start, so that the calls compared below are just those of the 45 seconds and
    // the progress report.
    const size_t mark = Mark();
    // The level step is 30 seconds long: one step is sent at 30 and 15 seconds remain in the next.
    // The progress report gives the whole 45, including the part already sent with the step.
    Seconds(45);
    reports->NewReportGameProgress(Record<game_progress>().get());
    EXPECT_EQ(Calls(mark), (Strings{"onNewEvent(level_gaming)", "onNewEvent(game_progress)"}));
    const Json::Value step = NewEvents("level_gaming")[0];
    EXPECT_EQ(step["_duration"], 30) << "one step, not the running total";
    EXPECT_EQ(step["mode_level"], 3);
    EXPECT_EQ(step["mode_name"], "Story");
    EXPECT_TRUE(step["activity_name"].is_null()) << "the level step's record is never cleared";
    EXPECT_EQ(Durations("game_progress"), std::vector<int>{45});
    // The manager remembers the level of the last start in a static; the video events below read
    // their level from there.
    EXPECT_EQ(*ReportManager::mode_Level, 3);
}

// Ten seconds before the pause and five after it make 15; the twenty in between are left out. The
// continue event itself still says 10, since no counted time has passed since the pause.
TEST_F(LevelReportTest, PausedTimeDoesNotCount) {
    StartLevel(1);
    Seconds(10);
    reports->NewReportGamePause(Record<game_pause>().get());
    Seconds(20);
    reports->NewReportGameContinue(Record<game_continue>().get());
    Seconds(5);
    reports->NewReportGameComplete(Record<game_complete>().get(), 1);
    EXPECT_EQ(Durations("game_pause"), std::vector<int>{10});
    EXPECT_EQ(Durations("game_continue"), std::vector<int>{10});
    EXPECT_EQ(Durations("game_complete"), std::vector<int>{15});
    // Had the pause counted, the timer would have reached 35 seconds and sent a step at 30.
    EXPECT_TRUE(NewEvents("level_gaming").empty()) << "the paused timer filled no step";
    EXPECT_FALSE(reports->IsLevelOpen());
    // -1 stands for no timer, so completing the level has also let go of the timer's id.
    EXPECT_EQ(reports->LevelLoopTimerId(), -1);
}

TEST_F(LevelReportTest, LosingFocusReportsTheLevelsPartialStep) {
    StartLevel(2);
    Seconds(8);
    // Losing focus sends the 8 seconds of the unfinished step at once, without waiting for 30.
    LoseFocus();
    EXPECT_EQ(Durations("level_gaming"), std::vector<int>{8});
    Seconds(4);
    // Step and total are counted separately: the flush took the 8 seconds from the step, but the
    // total runs on to 8 + 4 = 12.
    reports->NewReportGameProgress(Record<game_progress>().get());
    EXPECT_EQ(Durations("game_progress"), std::vector<int>{12}) << "the total is not reset by the flush";
}

// Starting again without ending the first level. A timer carried over would have 35 seconds after
// the second wait and would have sent a step; the new one has 15.
TEST_F(LevelReportTest, ASecondStartReplacesTheLevelTimer) {
    StartLevel(1);
    Seconds(20);
    StartLevel(2);
    Seconds(15);
    reports->NewReportGameProgress(Record<game_progress>().get());
    EXPECT_EQ(Durations("game_progress"), std::vector<int>{15});
    EXPECT_TRUE(NewEvents("level_gaming").empty()) << "the first level's step was dropped without a report";
    // Brings the second timer to 30 and so to its first step. That step must carry level 2, not
    // the level the first timer was started for.
    Seconds(15);
    EXPECT_EQ(Durations("level_gaming"), std::vector<int>{30});
    EXPECT_EQ(NewEvents("level_gaming")[0]["mode_level"], 2);
}

// No time passes between these starts and ends, so a timer may have to be removed before a frame
// has ever run it. Both a plain start and end and a start that is itself replaced are covered.
TEST_F(LevelReportTest, ALevelEndedInTheFrameItStartedLeavesNoTimerBehind) {
    StartLevel(1);
    reports->NewReportGameComplete(Record<game_complete>().get(), 1);
    StartLevel(2);
    StartLevel(3);
    reports->NewReportGameSkip(Record<game_skip>().get());
    const size_t mark = Mark();
    // Three chances for a leftover timer to show itself: a partial step of 5 seconds, the flush on
    // losing focus, and a further minute, which is long enough for two full steps.
    Seconds(5);
    LoseFocus();
    Seconds(60);
    EXPECT_TRUE(NewEvents("level_gaming", mark).empty());
}

// Each pass opens its own level, as the one before has been closed by its ending event. The
// functions take the manager as a parameter so that the table can be built without capturing the
// fixture.
TEST_F(LevelReportTest, EndingOperationsCloseTheLevelAndStopItsTimer) {
    struct Case {
        const char* key;
        std::function<void(ReportManager&)> end;
    };
    const Case cases[] = {
        {"game_skip", [](ReportManager& r) { r.NewReportGameSkip(Cleared<game_skip>(r).get()); }},
        {"game_fail", [](ReportManager& r) { r.NewReportGameFail(Cleared<game_fail>(r).get(), 1); }},
        {"game_complete",
         [](ReportManager& r) { r.NewReportGameComplete(Cleared<game_complete>(r).get(), 1); }},
        {"game_quit", [](ReportManager& r) { r.NewReportGameQuit(Cleared<game_quit>(r).get()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        StartLevel(4);
        Seconds(7);
        const size_t mark = Mark();
        c.end(*reports);
        EXPECT_EQ(Durations(c.key, mark), std::vector<int>{7});
        EXPECT_FALSE(reports->IsLevelOpen());
        // More than a whole step, followed by a loss of focus that would flush a partial one. A
        // timer still running would be seen either way.
        Seconds(40);
        LoseFocus();
        EXPECT_TRUE(NewEvents("level_gaming", mark).empty()) << "no final report, no later step";
    }
}

// Quit does not require an open level, unlike the events in the next test. With no timer the id is
// -1, so the lookup of the elapsed time logs an error and the event goes out with 0 seconds.
TEST_F(LevelReportTest, QuitWithNoLevelOpenIsStillSentWithZeroSeconds) {
    reports->NewReportGameQuit(Record<game_quit>().get());
    EXPECT_EQ(Durations("game_quit"), std::vector<int>{0});
    EXPECT_TRUE(log.Has(LogLevel::Error, "GetLoopTimerValue，未找到对应ID[-1]的数据类"));
    // The lookup error is there right after the call, while the warning about the removal is
    // looked for once time has run on.
    Seconds(1);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "RemoveLoopTimer，未找到对应ID[-1]的数据类"));
}

// Ten events need an open level, and each has its own name in the error text. Quit is missing from
// the table because it is sent even without a level.
TEST_F(LevelReportTest, EventsOutsideAnOpenLevelAreRefusedWithTheirOwnError) {
    struct Case {
        const char* error;
        std::function<void(ReportManager&)> send;
    };
    const Case cases[] = {
        {"关卡进度[GameProgress]上报不合法，请先开始关卡GameStart上报",
         [](ReportManager& r) { r.NewReportGameProgress(Cleared<game_progress>(r).get()); }},
        {"关卡进度[foreground]上报不合法，请先开始关卡GameStart上报",
         [](ReportManager& r) { r.NewReport_game_foreground(Cleared<game_foreground>(r).get()); }},
        {"关卡进度[background]上报不合法，请先开始关卡GameStart上报",
         [](ReportManager& r) { r.NewReport_game_background(Cleared<game_background>(r).get()); }},
        {"关卡犯规[GameFoul]上报不合法，请先开始关卡GameStart上报",
         [](ReportManager& r) { r.NewReportGameFoul(Cleared<game_foul>(r).get()); }},
        {"关卡复活[GameRevive]上报不合法，请先开始关卡GameStart上报",
         [](ReportManager& r) { r.NewReportGameRevive(Cleared<game_revive>(r).get()); }},
        {"关卡暂停[GamePause]上报不合法，请先开始关卡GameStart上报",
         [](ReportManager& r) { r.NewReportGamePause(Cleared<game_pause>(r).get()); }},
        {"关卡继续[GameContinue]上报不合法，请先开始关卡GameStart上报",
         [](ReportManager& r) { r.NewReportGameContinue(Cleared<game_continue>(r).get()); }},
        {"关卡跳过[GameSkip]上报不合法，请先开始关卡GameStart上报",
         [](ReportManager& r) { r.NewReportGameSkip(Cleared<game_skip>(r).get()); }},
        {"关卡失败[GameFail]上报不合法，请先开始关卡GameStart上报",
         [](ReportManager& r) { r.NewReportGameFail(Cleared<game_fail>(r).get(), 1); }},
        {"关卡完成[GameComplete]上报不合法，请先开始关卡GameStart上报",
         [](ReportManager& r) { r.NewReportGameComplete(Cleared<game_complete>(r).get(), 1); }},
    };
    // Before any start, and again after a level has been closed.
    for (bool afterALevel : {false, true}) {
        // The second pass opens a level and skips it, so that a closed level is shown to refuse
        // events just as one never started does.
        if (afterALevel) {
            StartLevel(1);
            reports->NewReportGameSkip(Record<game_skip>().get());
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.error);
            // Emptied for each case, or a message from an earlier pass could satisfy the check.
            log.Clear();
            const size_t mark = Mark();
            c.send(*reports);
            EXPECT_TRUE(log.Has(LogLevel::Error, c.error));
            // Just new events are counted here, because a refused complete may still send its old
            // ones.
            EXPECT_EQ(NewEventCount(mark), 0u);
        }
    }
    EXPECT_FALSE(reports->IsLevelOpen());
}

// A null record is tolerated by all three calls. Complete and quit would normally close the level,
// so a missing record has to be noticed before the level is closed.
TEST_F(LevelReportTest, AnAbsentRecordSendsNothingAndKeepsTheLevelOpen) {
    StartLevel(1);
    const size_t mark = Mark();
    reports->NewReportGameProgress(nullptr);
    reports->NewReportGameComplete(nullptr, 5);
    reports->NewReportGameQuit(nullptr);
    EXPECT_EQ(NewEventCount(mark), 0u);
    EXPECT_TRUE(reports->IsLevelOpen());
    // The one old event comes from the complete call; progress and quit have none. No mode was set
    // in this test, so the keys with a mode or a level do not appear.
    EXPECT_EQ(OldCalls(mark), Strings{"onEvent(overtimes,TestGame,0)"}) << "the old events still go";
}

// ---------------------------------------------------------------------------------------------------
// old events of the level

TEST_F(LevelReportTest, LevelModesLabelTheirOldKeysWithTheRecordsLevelOnlyWhenNewEventsAreOn) {
    // Start is given 9 in the record and 7 as the level id, so the label shows which one was used:
    // 9 when new events are on, 7 when just the old ones are.
    struct Case {
        UseReportType type;
        const char* label;
    };
    for (const Case& c : {Case{UseReportType::ALL, "9"}, Case{UseReportType::OldReport, "7"}}) {
        SCOPED_TRACE(c.label);
        ReportManager::useReportType = c.type;
        // This mode also gets keys for the single level, besides the total and the one for the
        // mode. The next test has modes that get fewer.
        KivGF::AppSetting::mineGameModelName() = "StoryLevelModel";
        const std::string label = c.label;
        size_t mark = Mark();
        StartLevel(9, 7);
        EXPECT_EQ(OldCalls(mark),
                  (Strings{"onEvent(starttimes,TestGame,0)", "onEvent(starttimes_TestGame,StoryLevelModel,0)",
                           "onEvent(levelstarttimes_TestGame," + label + ",0)",
                           "onEventOnlyOnce(levelFirststarttimes_TestGame," + label + ",1)"}));
        // With new events off, the start sends its old events but opens no level and so starts no
        // timer.
        EXPECT_EQ(reports->IsLevelOpen(), c.type == UseReportType::ALL) << "old events alone open nothing";

        mark = Mark();
        auto complete = Record<game_complete>();
        complete->mode_level = 9;
        // Four old events mirror those of the start, with overtimes in place of starttimes. With
        // old events alone no level is open at this point, and they are sent all the same.
        reports->NewReportGameComplete(complete.get(), 7);
        EXPECT_EQ(OldCalls(mark),
                  (Strings{"onEvent(overtimes,TestGame,0)", "onEvent(overtimes_TestGame,StoryLevelModel,0)",
                           "onEvent(levelovertimes_TestGame," + label + ",0)",
                           "onEventOnlyOnce(levelFirstovertimes_TestGame," + label + ",1)"}));
        if (c.type == UseReportType::ALL) {
            EXPECT_EQ(Calls(mark).back(), "onNewEvent(game_complete)") << "after the old events";
        } else {
            EXPECT_EQ(NewEventCount(mark), 0u);
        }
    }
}

// "None" gets just the total for the game, and "Endless" adds the key for the mode. Neither is a
// level mode, so no key carries a level number.
TEST_F(LevelReportTest, OldLevelKeysFollowTheMode) {
    struct Case {
        const char* mode;
        Strings start, fail;
    };
    const Case cases[] = {
        {"None", {"onEvent(starttimes,TestGame,0)"}, {"onEvent(overtimes,TestGame,0)"}},
        {"Endless",
         {"onEvent(starttimes,TestGame,0)", "onEvent(starttimes_TestGame,Endless,0)"},
         {"onEvent(overtimes,TestGame,0)", "onEvent(overtimes_TestGame,Endless,0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        KivGF::AppSetting::mineGameModelName() = c.mode;
        size_t mark = Mark();
        StartLevel(2);
        EXPECT_EQ(OldCalls(mark), c.start);
        mark = Mark();
        reports->NewReportGameFail(Record<game_fail>().get(), 2);
        EXPECT_EQ(OldCalls(mark), c.fail) << "a fail has no per-level keys";
        mark = Mark();
        // The fail has already closed the level, so the new event is refused. The old ones are
        // sent before that check, and in these modes they are the same for a complete as for a
        // fail, which lets the expected list be used again.
        reports->NewReportGameComplete(Record<game_complete>().get(), 2);
        EXPECT_EQ(OldCalls(mark), c.fail) << "no level open: the old events go, then the error";
    }
}

// ---------------------------------------------------------------------------------------------------
// videos, UI forms, guides

TEST_F(LevelReportTest, VideoEventsCarryTheLastLevelStartsLevel) {
    struct Case {
        const char* key;
        // All seven senders take just the video name, so a member pointer is enough to tell them
        // apart and std::invoke calls it on the manager.
        void (ReportManager::*send)(const std::string&);
    };
    const Case cases[] = {
        {"video_unable", &ReportManager::NewReportVideoUnable},
        {"video_noAds", &ReportManager::NewReportVideoNoAds},
        {"video_show", &ReportManager::NewReportVideoShow},
        {"video_click", &ReportManager::NewReportVideoClick},
        {"video_play", &ReportManager::NewReportVideoPlay},
        {"video_success", &ReportManager::NewReportVideoSuccess},
        {"video_fail", &ReportManager::NewReportVideoFail},
    };
    KivGF::AppSetting::mineGameModelName() = "Endless";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::invoke(c.send, *reports, "revive");
        const Json::Value sent = NewEvents(c.key).back();
        EXPECT_EQ(sent["video_name"], "revive");
        EXPECT_EQ(sent["mode_level"], 0) << "no level start yet";
        EXPECT_EQ(sent["mode_name"], "Endless");
        EXPECT_EQ(sent["activity_name"], "") << "cleared";
    }
    // The level is started and skipped before the video is shown. The event must still say 5,
    // because the level comes from the last start and not from an open level.
    StartLevel(5);
    reports->NewReportGameSkip(Record<game_skip>().get());
    reports->NewReportVideoShow("boost");
    EXPECT_EQ(NewEvents("video_show").back()["mode_level"], 5) << "no open level needed";

    // With old events alone a video report makes no call at all, neither new nor old.
    ReportManager::useReportType = UseReportType::OldReport;
    const size_t mark = Mark();
    reports->NewReportVideoShow("boost");
    EXPECT_TRUE(Calls(mark).empty());
}

TEST_F(LevelReportTest, UiFormsReportTheirNamesAndOnlyAGivenMode) {
    // An empty mode goes out as an empty text. The whole object is compared, so a mode filled in
    // from elsewhere would be noticed.
    reports->NewReportOpenUI("SettingForm", "", "HomeForm", "Home");
    EXPECT_EQ(
        NewEvents("ui_open")[0],
        Json::Parse(R"({"ui_name":"SettingForm","ui_name_last":"HomeForm","mode_name":"","mode_level":0,)"
                    R"("game_name":"TestGame"})"));
    // Opened without a previous form right after one that had HomeForm. A cached record that was
    // not cleared would send HomeForm again.
    reports->NewReportOpenUI("HomeForm", "Story", "", "");
    EXPECT_EQ(NewEvents("ui_open")[1]["mode_name"], "Story");
    EXPECT_EQ(NewEvents("ui_open")[1]["ui_name_last"], "") << "the cached record was cleared";
    // The 12 does not turn up in the event: mode_level stays at its cleared 0.
    reports->NewReportCloseUI("SettingForm", 12, "Story");
    EXPECT_EQ(NewEvents("ui_close")[0],
              Json::Parse(
                  R"({"ui_name":"SettingForm","mode_name":"Story","mode_level":0,"game_name":"TestGame"})"));
}

// Counts are kept for each guide id, with one list for starts and one shared by skips and
// completions. Two starts give 2; the skip then counts 1 and the completion after it 2, not 1.
TEST_F(LevelReportTest, GuideSkipsShareTheCompletionCounter) {
    reports->NewReportGuideStart(3, "Tutorial", 1);
    reports->NewReportGuideStart(3, "Tutorial", 1);
    reports->NewReportGuideSkip(3, "Tutorial", 2);
    EXPECT_EQ(NewEvents("guide_start")[1],
              Json::Parse(R"({"guide_id":"3","guide_count":2,"mode_name":"Tutorial","mode_level":1,)"
                          R"("game_name":"TestGame"})"));
    EXPECT_EQ(NewEvents("guide_skip")[0]["guide_count"], 1);
    reports->NewReportGuideComplete(3, "Tutorial", 2);
    EXPECT_EQ(NewEvents("guide_complete")[0]["guide_count"], 2);

    // The counters are written to the cash data file, so they last beyond this run. Each list has
    // a single entry for guide 3: a repeated report raises the count of the entry and does not add
    // another.
    const auto stored = Json::Parse(CashDataUtility::ReadFileText(CashDataUtility::CashFilePath(), true));
    EXPECT_EQ(stored["StartguideCount"], Json::Parse(R"([{"guideId":3,"count":2}])"));
    EXPECT_EQ(stored["CompleteguideCount"], Json::Parse(R"([{"guideId":3,"count":2}])"));
}

TEST_F(LevelReportTest, GuideReportsWithoutACounterListSendAndSaveNothing) {
    // Takes the list itself away, which is different from an empty list. The skip has nowhere to
    // count, so it logs a message, sends no event and writes no file.
    CashDataUtility::SDKCashData().CompleteguideCount.reset();
    reports->NewReportGuideSkip(3, "Tutorial", 1);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Report：引导缓存数据未找到"));
    EXPECT_EQ(NewEventCount(), 0u);
    EXPECT_FALSE(CashDataUtility::IsFileExists(CashDataUtility::CashFilePath()));

    ReportManager::useReportType = UseReportType::OldReport;
    reports->NewReportGuideStart(3, "Tutorial", 1);
    // The list exists here and stays empty: a start reported while new events are off must not
    // raise the count that a later event would carry.
    EXPECT_EQ(CashDataUtility::SDKCashData().StartguideCount->size(), 0u)
        << "new events off: nothing counted";
}

// ---------------------------------------------------------------------------------------------------
// pass-through events

TEST_F(LevelReportTest, PassThroughEventsSendTheRecordAsGiven) {
    struct Case {
        const char* key;
        std::function<void(ReportManager&)> send;
    };
// Makes one table row from a record name: the name as text is the event key, and pasted after
// NewReport_ it gives the manager's method. The comma belongs to the row, since the list macro
// puts the rows directly one after another.
#define PASS_THROUGH_CASE(record) \
    {#record, [](ReportManager& r) { r.NewReport_##record(Cleared<record>(r).get()); }},
    const Case cases[] = {
        {"skin_unlock", [](ReportManager& r) { r.NewReportSkinUnlock(Cleared<skin_unlock>(r).get()); }},
        {"skin_use", [](ReportManager& r) { r.NewReportSkinUse(Cleared<skin_use>(r).get()); }},
        {"task_get", [](ReportManager& r) { r.NewReportTaskGet(Cleared<task_get>(r).get()); }},
        {"task_complete", [](ReportManager& r) { r.NewReportTaskComplete(Cleared<task_complete>(r).get()); }},
        {"task_refresh", [](ReportManager& r) { r.NewReportTaskRefresh(Cleared<task_refresh>(r).get()); }},
        RAV_REPORT_PASS_THROUGH(PASS_THROUGH_CASE)};
#undef PASS_THROUGH_CASE
    // Five rows are written by hand because their methods are not named after the key; the list
    // macro supplies the other 22. A record added to that list needs this number raised.
    EXPECT_EQ(std::size(cases), 27u);
    // Set to a visible value so that a manager that filled in the mode, as it does for a level
    // start, would be caught by the check for an empty mode_name.
    KivGF::AppSetting::mineGameModelName() = "Endless";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ReportManager::useReportType = UseReportType::ALL;
        size_t mark = Mark();
        c.send(*reports);
        // Exactly one call is expected, so an old event sent along with the new one fails as well.
        // It is an ASSERT because the next line takes the first event of the list.
        ASSERT_EQ(Calls(mark), Strings{std::string("onNewEvent(") + c.key + ")"});
        const Json::Value sent = NewEvents(c.key, mark)[0];
        // Not each record has a mode: skin_unlock, for one, has just a skin name and the game
        // name.
        if (sent.contains("mode_name")) {
            EXPECT_EQ(sent["mode_name"], "") << "not filled in by the manager";
        }

        // Pass-through events have no old counterpart, so with old events alone nothing may be
        // called.
        ReportManager::useReportType = UseReportType::OldReport;
        mark = Mark();
        c.send(*reports);
        EXPECT_TRUE(Calls(mark).empty());
    }
}

}  // namespace
}  // namespace RavSDK
