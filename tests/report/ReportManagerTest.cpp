// The report manager: the old/new switch, old-event dispatch, the record cache, the game run with its
// play-time timer and the SDK data cache, and game-mode switching.
#include "report/ReportManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/setting/AppSetting.h"
#include "report/ReportDefine.h"
#include "report/ReportTestWorld.h"
#include "sdk/CashDataUtility.h"

namespace RavSDK {
namespace {

using CashData::CashDataUtility;
using Engine::LogLevel;
using Strings = std::vector<std::string>;

// Drives the report manager through a simulated world and checks what reaches the plugin. A test
// calls the manager, moves time with Seconds or LoseFocus, then reads the plugin's journal back as
// short call texts or JSON objects; a mark taken beforehand cuts off earlier events. The plain
// tests run with the switch at ALL unless they set it, while the parameterized ones repeat the
// game run for each switch value. The switch, the game name and the SDK data cache are shared
// static state, so the tests rely on the fixture to begin from the same defaults.
class ReportManagerTest : public ReportTestWorld {};

// Serves both as trace text and as the parameterized tests' name suffix. GoogleTest accepts only
// letters, digits and underscores there, so the fallback "?" would not do for a value used in the
// suite.
const char* Name(UseReportType type) {
    switch (type) {
        case UseReportType::OldReport:
            return "OldReport";
        case UseReportType::NewReport:
            return "NewReport";
        case UseReportType::ALL:
            return "ALL";
    }
    return "?";
}

// The parameterized suite runs once for each entry, so a new switch value is covered there only
// after it is added here.
constexpr UseReportType kAllTypes[] = {UseReportType::OldReport, UseReportType::NewReport,
                                       UseReportType::ALL};

// ---------------------------------------------------------------------------------------------------
// the switch, old events, keys

TEST_F(ReportManagerTest, SwitchStartsAtAllAndIsReadAtEveryCall) {
    // Other tests leave the switch on another value, so this also shows that a new fixture starts
    // from ALL.
    EXPECT_EQ(*ReportManager::useReportType, UseReportType::ALL);
    struct Case {
        UseReportType type;
        bool old, fresh;
    };
    for (const Case& c :
         {Case{UseReportType::OldReport, true, false}, Case{UseReportType::NewReport, false, true},
          Case{UseReportType::ALL, true, true}}) {
        SCOPED_TRACE(Name(c.type));
        ReportManager::useReportType = c.type;
        EXPECT_EQ(ReportManager::isUseOldReport(), c.old);
        EXPECT_EQ(ReportManager::isUseNewReport(), c.fresh);
    }
}

TEST_F(ReportManagerTest, OldEventsLogThenCallThePluginWithTheLabelBeforeTheDuration) {
    struct Case {
        std::function<void(ReportManager&)> send;
        const char* logLine;
        const char* call;
    };
    // The second row leaves the count out and expects 1. Its label "{0}" must arrive unchanged, as
    // plain text and not as a format placeholder.
    const Case cases[] = {
        {[](ReportManager& r) { r.ReportEvent("starttimes", "TestGame", 0); },
         "上报：ReportEvent:key[starttimes]--label[TestGame]--count[0]", "onEvent(starttimes,TestGame,0)"},
        {[](ReportManager& r) { r.OnEvenToOnlyOnce("playpeople", "{0}"); },
         "上报：OnEvenToOnlyOnce:key[playpeople]--label[{0}]--count[1]", "onEventOnlyOnce(playpeople,{0},1)"},
        {[](ReportManager& r) { r.OnEvenToOnlyOnce("first", "x", 4); },
         "上报：OnEvenToOnlyOnce:key[first]--label[x]--count[4]", "onEventOnlyOnce(first,x,4)"},
        {[](ReportManager& r) { r.ReportGameTimes("playtime", 30000, "TestGame"); },
         "调用代理层ReportGameTimes:key[playtime]--ms[30000]--label[TestGame]",
         "onDuration(playtime,TestGame,30000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        ReportManager::useReportType = UseReportType::ALL;
        log.Clear();
        // The journal keeps growing through the loop, so each case looks only at what follows its
        // own mark.
        const size_t mark = Mark();
        c.send(*reports);
        EXPECT_TRUE(log.Has(LogLevel::Info, c.logLine));
        EXPECT_EQ(Calls(mark), Strings{c.call});

        ReportManager::useReportType = UseReportType::NewReport;
        log.Clear();
        c.send(*reports);
        // The mark has not moved, so the list must still hold just the call made under ALL.
        EXPECT_EQ(Calls(mark), Strings{c.call}) << "nothing more while old events are off";
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST_F(ReportManagerTest, KeysEndingInAnUnderscoreCarryTheGameName) {
    // A name other than the default TestGame proves that Key reads the setting when it is called.
    KivGF::AppSetting::MineGameName() = "Hole";
    EXPECT_EQ(ReportDefine::Key(ReportDefine::playpeopleGameModel), "playpeople_Hole");
    EXPECT_EQ(ReportDefine::Key(ReportDefine::levelFirsstarttimes), "levelFirststarttimes_Hole");
    EXPECT_EQ(ReportDefine::Key(ReportDefine::StartGametimes), "Opentimes_Hole");
    EXPECT_EQ(ReportDefine::Key(ReportDefine::playtime), "playtime");
    EXPECT_EQ(ReportDefine::Key(ReportDefine::Videoalive), "videoalive");
}

// ---------------------------------------------------------------------------------------------------
// records and new events

TEST_F(ReportManagerTest, OneRecordPerTypeIsReusedAndANewOneIsNotCached) {
    using ReportRecords::skin_use;
    // The first argument asks for the properties to be emptied, the second for a new record. With
    // an empty cache the new record becomes the cached one, which the later calls rely on.
    auto first = reports->GetNewReportJsonData<skin_use>(false, true);  // nothing cached yet: cached now
    first->skin_name = "gold";
    EXPECT_EQ(first->game_name, "TestGame");

    // The name changes between two requests for the same object, so the new name shows up through
    // the older pointer as well.
    KivGF::AppSetting::MineGameName() = "Hole";
    auto again = reports->GetNewReportJsonData<skin_use>(false, false);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->skin_name, "gold") << "not cleared";
    EXPECT_EQ(first->game_name, "Hole") << "the game name is set at every hand-out";

    auto fresh = reports->GetNewReportJsonData<skin_use>(false, true);
    EXPECT_NE(fresh, first);
    EXPECT_FALSE(fresh->skin_name.has_value());
    EXPECT_EQ(fresh->game_name, "Hole");

    // Clearing leaves skin_name as an empty text, whereas the new record above had no value at
    // all. game_name is filled in even so.
    auto cleared = reports->GetNewReportJsonData<skin_use>(true, false);
    EXPECT_EQ(cleared, first) << "the fresh record did not replace the cached one";
    EXPECT_EQ(first->skin_name, "");
    EXPECT_EQ(first->game_name, "Hole");
}

TEST_F(ReportManagerTest, NewEventsGoOutAsKeyAndCompactJsonWithTheirLogLine) {
    auto record = reports->GetNewReportJsonData<ReportRecords::skin_use>(true, false);
    record->skin_name = "gold";
    // This is compared as text, in the log lines and in the plugin's arguments, so the property
    // order and the lack of spaces matter.
    const std::string json = R"({"skin_name":"gold","game_name":"TestGame"})";

    reports->OnNewEvent(record.get());
    EXPECT_TRUE(log.Has(LogLevel::Info, "上报：OnNewEvent:key[skin_use]--JsonProperties[" + json + "]"));
    reports->OnNewEventOnlyOnce(record.get());
    EXPECT_TRUE(
        log.Has(LogLevel::Info, "上报：OnNewEventOnlyOnce:key[skin_use]--JsonProperties[" + json + "]"));
    EXPECT_EQ(Calls(), (Strings{"onNewEvent(skin_use)", "onNewEventOnlyOnce(skin_use)"}));
    EXPECT_EQ(Bridge::RavSDKPlugDesktop::Current().calls().back().args, (Bridge::Args{"skin_use", json}));

    // The type has to be spelled out because a template argument cannot be deduced from nullptr.
    reports->OnNewEvent<ReportRecords::skin_use>(nullptr);
    ReportManager::useReportType = UseReportType::OldReport;
    reports->OnNewEvent(record.get());
    reports->OnNewEventOnlyOnce(record.get());
    EXPECT_EQ(Calls().size(), 2u) << "a null record, or new events off, sends nothing";
}

// ---------------------------------------------------------------------------------------------------
// game run

class ReportTypeTest : public ReportTestWorld, public ::testing::WithParamInterface<UseReportType> {
protected:
    // The base SetUp creates the manager, and the switch takes the parameter's value before the
    // test body sends its first event.
    void SetUp() override {
        ReportTestWorld::SetUp();
        ReportManager::useReportType = GetParam();
    }
    // Both helpers test for the opposite single value, so under ALL both are true.
    static bool Old() { return GetParam() != UseReportType::NewReport; }
    static bool New() { return GetParam() != UseReportType::OldReport; }
};

// The suffix makes readable test names, such as
// Switch/ReportTypeTest.EveryThirtySecondsOfGameRunReportPlayTime/OldReport.
INSTANTIATE_TEST_SUITE_P(Switch, ReportTypeTest, ::testing::ValuesIn(kAllTypes),
                         [](const auto& test) { return std::string(Name(test.param)); });

TEST_P(ReportTypeTest, GameRunStartOnAnEmptyCacheThenAgain) {
    reports->StartMineGame();
    Strings expected;
    // The order counts: the old event comes first, then start_first, then start.
    if (Old()) expected.push_back("onEventOnlyOnce(playpeople,TestGame,1)");
    if (New()) expected.insert(expected.end(), {"onNewEventOnlyOnce(start_first)", "onNewEvent(start)"});
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(CashDataUtility::IsFileExists(CashDataUtility::CashFilePath()), New())
        << "the cache is written only while new events are on";
    // Under OldReport there are no new events, and indexing the empty lists below would be
    // undefined behaviour.
    if (!New()) return;
    // The total is the number of games played including this one: the list was empty, TestGame is
    // added, and 1 is reported.
    EXPECT_EQ(NewEvents("start_first")[0], Json::Parse(R"({"game_total":1,"game_name":"TestGame"})"));
    // The previous game's name is reported before the cache takes the current one, so the very
    // first run reports an empty name.
    EXPECT_EQ(NewEvents("start")[0], Json::Parse(R"({"game_name_last":"","game_name":"TestGame"})"));
    const auto& cash = CashDataUtility::SDKCashData();
    EXPECT_EQ(cash.GameIsplayed, Strings{"TestGame"});
    EXPECT_EQ(cash.lastGameName, "TestGame");

    // On the second start TestGame is already listed, so the total stays 1, and the last game is
    // now the name stored by the first start.
    const size_t mark = Mark();
    reports->StartMineGame();
    EXPECT_EQ(NewEvents("start_first", mark)[0]["game_total"], 1) << "a known game is not appended again";
    EXPECT_EQ(NewEvents("start", mark)[0]["game_name_last"], "TestGame");
    EXPECT_EQ(CashDataUtility::SDKCashData().GameIsplayed, Strings{"TestGame"});
}

TEST_P(ReportTypeTest, EveryThirtySecondsOfGameRunReportPlayTime) {
    reports->StartMineGame();
    const size_t mark = Mark();
    // One second short of the step nothing may go out; the next frame completes it.
    Seconds(29);
    EXPECT_TRUE(Calls(mark).empty());
    Seconds(1);
    Strings expected;
    if (Old()) expected.push_back("onDuration(playtime,TestGame,30000)");
    if (New()) expected.push_back("onNewEvent(gaming)");
    EXPECT_EQ(Calls(mark), expected) << "old first, then new";
    if (New()) {
        // The new event counts seconds, the old one milliseconds: 30 against 30000 for the same
        // step.
        EXPECT_EQ(NewEvents("gaming", mark)[0], Json::Parse(R"({"_duration":30,"game_name":"TestGame"})"));
    }
}

TEST_F(ReportManagerTest, GameRunStartReadsTheStoredCacheAndWarnsOfEmptyNames) {
    // The file has to be in place before StartMineGame, which reads it. The empty name in the list
    // is there to set off the warning.
    CashDataUtility::SaveFile(CashDataUtility::CashFilePath(),
                              R"({"GameIsplayed":["","Other"],"lastGameName":"Other",)"
                              R"("StartguideCount":[{"guideId":3,"count":2}],"CompleteguideCount":[]})",
                              true);
    reports->StartMineGame();
    EXPECT_EQ(NewEvents("start")[0]["game_name_last"], "Other");
    // Two stored entries, the empty one included, plus the newly added TestGame make 3.
    EXPECT_EQ(NewEvents("start_first")[0]["game_total"], 3);
    EXPECT_EQ(log.Count("请检查下AppSetting.MineGameName是否在最开始设置了"), 1);
    // Reading the file again, not the data in memory, proves that the changed list was written
    // back.
    const auto stored = Json::Parse(CashDataUtility::ReadFileText(CashDataUtility::CashFilePath(), true));
    EXPECT_EQ(stored["GameIsplayed"], Json::Parse(R"(["","Other","TestGame"])"));
    EXPECT_EQ(stored["StartguideCount"][0]["count"], 2) << "the guide counters stay";
}

TEST_F(ReportManagerTest, AnEmptyGameNameIsWarnedAboutAndNotRecorded) {
    KivGF::AppSetting::MineGameName() = "";
    reports->StartMineGame();
    EXPECT_EQ(log.Count("请检查下AppSetting.MineGameName是否在最开始设置了"), 1);
    // The empty name is not added to the list, so the total stays 0.
    EXPECT_EQ(NewEvents("start_first")[0]["game_total"], 0);
    EXPECT_EQ(NewEvents("start").size(), 1u) << "the events still go out";
}

TEST_F(ReportManagerTest, LosingFocusReportsThePartialSecondsAndRestartsTheStep) {
    reports->StartMineGame();
    Seconds(12);
    size_t mark = Mark();
    // Twelve seconds into a step, the loss of focus reports just those twelve: 12000 ms in the old
    // event, 12 in the new one.
    LoseFocus();
    EXPECT_EQ(Calls(mark), (Strings{"onDuration(playtime,TestGame,12000)", "onNewEvent(gaming)"}));
    EXPECT_EQ(Durations("gaming", mark), std::vector<int>{12});

    mark = Mark();
    LoseFocus();
    EXPECT_EQ(OldCalls(mark), Strings{"onDuration(playtime,TestGame,0)"}) << "the step had just restarted";
    // Had the 12 seconds still counted, a report would come after 18 more. The list stays at the
    // single 0 for 29 seconds and gains its 30 on the next.
    Seconds(29);
    EXPECT_TRUE(Durations("gaming", mark).size() == 1u);
    Seconds(1);
    EXPECT_EQ(Durations("gaming", mark), (std::vector<int>{0, 30}));
}

TEST_F(ReportManagerTest, TwoGameRunStartsRunTwoTimers) {
    // With new events off each timer leaves one call per step, so the two equal entries stand for
    // two timers.
    ReportManager::useReportType = UseReportType::OldReport;
    reports->StartMineGame();
    reports->StartMineGame();
    const size_t mark = Mark();
    // Each start adds its own game-run timer and the second does not replace the first, unlike
    // starting a game mode twice.
    Seconds(30);
    EXPECT_EQ(Calls(mark), Strings(2, "onDuration(playtime,TestGame,30000)"));
}

// ---------------------------------------------------------------------------------------------------
// game modes

TEST_F(ReportManagerTest, SwitchingModesFlushesTheOldModeUnderItsOwnName) {
    reports->StartGameModel("Endless");
    // For modes the game name moves into the key and the mode name becomes the label.
    EXPECT_EQ(Calls(), (Strings{"onEventOnlyOnce(playpeople_TestGame,Endless,1)", "onNewEvent(mode_start)"}));
    EXPECT_EQ(NewEvents("mode_start")[0], Json::Parse(R"({"mode_name":"Endless","game_name":"TestGame"})"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "开始模式[Endless]"));
    Seconds(30);
    EXPECT_EQ(NewEvents("mode_gaming").back(),
              Json::Parse(R"({"mode_name":"Endless","_duration":30,"game_name":"TestGame"})"));

    // Puts Endless ten seconds into its second step, so the switch has a part of a step to flush.
    Seconds(10);
    const size_t mark = Mark();
    reports->StartGameModel("Story");
    EXPECT_TRUE(log.Has(LogLevel::Info, "离开模式[Endless]"));
    // The old mode is flushed before the new one is announced, and here the new event precedes the
    // old one, the reverse of the game run's periodic report.
    EXPECT_EQ(Calls(mark),
              (Strings{"onNewEvent(mode_gaming)", "onDuration(playtime_TestGame,Endless,10000)",
                       "onEventOnlyOnce(playpeople_TestGame,Story,1)", "onNewEvent(mode_start)"}));
    EXPECT_EQ(NewEvents("mode_gaming", mark)[0]["mode_name"], "Endless");
    EXPECT_EQ(NewEvents("mode_gaming", mark)[0]["_duration"], 10);
    EXPECT_EQ(KivGF::AppSetting::mineGameModelName(), "Story");
    // Story's step starts from zero at the switch; the ten seconds of Endless are not carried
    // over.
    Seconds(30);
    EXPECT_EQ(OldCalls(mark).back(), "onDuration(playtime_TestGame,Story,30000)");
}

TEST_F(ReportManagerTest, SwitchingToNoneFlushesAndStartsNoTimer) {
    reports->StartGameModel("Endless");
    Seconds(7);
    const size_t mark = Mark();
    // "None" is announced like a real mode, with both start events, but gets no timer.
    reports->StartGameModel("None");
    EXPECT_EQ(Calls(mark),
              (Strings{"onNewEvent(mode_gaming)", "onDuration(playtime_TestGame,Endless,7000)",
                       "onEventOnlyOnce(playpeople_TestGame,None,1)", "onNewEvent(mode_start)"}));
    EXPECT_EQ(NewEvents("mode_start", mark)[0]["mode_name"], "None");
    EXPECT_TRUE(reports->GameModelLoopTimers().empty());
    // Sixty seconds would be two full steps, so a timer still running would have added calls to
    // the four above.
    Seconds(60);
    EXPECT_EQ(Calls(mark).size(), 4u);

    reports->StartGameModel("None");
    EXPECT_FALSE(log.Contains("离开模式[None]")) << "no mode was running";
}

TEST_F(ReportManagerTest, TheSameModeTwiceRestartsItsTimerWithoutAnError) {
    struct Case {
        const char* name;
        int secondsBetween;  // 0: both starts before the timer service has taken the first timer up
        std::vector<int> flushed;
    };
    // In the first row the restart flushes the 12 seconds under way. In the second no frame passes
    // between the starts, so there is nothing to flush.
    for (const Case& c : {Case{"a step under way", 12, {12}}, Case{"in one frame", 0, {}}}) {
        SCOPED_TRACE(c.name);
        size_t mark = Mark();
        reports->StartGameModel("Endless");
        Seconds(c.secondsBetween);
        reports->StartGameModel("Endless");
        EXPECT_EQ(Durations("mode_gaming", mark), c.flushed);
        EXPECT_FALSE(log.Contains("计时器")) << "neither timer error";
        EXPECT_EQ(reports->GameModelLoopTimers().size(), 1u);
        mark = Mark();
        // Five seconds, a loss of focus and a full step must give exactly 5 and 30. If the first
        // timer had survived the restart, its reports would appear in the list too.
        Seconds(5);
        LoseFocus();
        Seconds(30);
        EXPECT_EQ(Durations("mode_gaming", mark), (std::vector<int>{5, 30}))
            << "one timer reports, once a step";
        // Ends the mode so that the next case starts with none running. The flush this causes
        // falls before that case's mark.
        reports->StartGameModel("None");
    }
}

TEST_F(ReportManagerTest, ModeRulesRefuseBadNamesAndASecondTimer) {
    // An empty name is refused before anything changes: the mode name stays None and no event is
    // sent.
    reports->StartGameModel("");
    EXPECT_TRUE(log.Has(LogLevel::Error, "切换模式失败，模式名称为空字符串"));
    EXPECT_EQ(KivGF::AppSetting::mineGameModelName(), "None");
    EXPECT_TRUE(Calls().empty());

    reports->StartGameModel("Endless");
    // Calls the timer method directly, past StartGameModel, which would stop the running timer
    // first. The same name and another name give different errors, and both leave the one timer in
    // place.
    reports->AddGmaeModeTimer("Endless");
    EXPECT_TRUE(log.Has(LogLevel::Error, "已存在当前模式[Endless]的计时器"));
    reports->AddGmaeModeTimer("Story");
    EXPECT_TRUE(log.Has(LogLevel::Error, "模式计时器必须唯一，请先停掉之前的模式计时器"));
    EXPECT_EQ(reports->GameModelLoopTimers().size(), 1u);

    const size_t mark = Mark();
    reports->StopGameModeTimer("Story");
    EXPECT_TRUE(Calls(mark).empty()) << "a mode without a timer: nothing";
}

TEST_F(ReportManagerTest, LeavingTheGameDropsModeTimersSilentlyAndKeepsTheGameRun) {
    reports->StartMineGame();
    reports->StartGameModel("Endless");
    Seconds(10);
    const size_t mark = Mark();
    reports->MineGameExitLogic();
    EXPECT_TRUE(Calls(mark).empty()) << "no final report";
    EXPECT_TRUE(reports->GameModelLoopTimers().empty());
    // Only the timers go; the mode's name stays set after leaving.
    EXPECT_EQ(KivGF::AppSetting::mineGameModelName(), "Endless");
    Seconds(60);
    LoseFocus();
    EXPECT_TRUE(NewEvents("mode_gaming", mark).empty());
    // The game run was 10 seconds into its step at the mark, so reports come 20 and 50 seconds
    // later, and the loss of focus at 60 flushes the remaining 10.
    EXPECT_EQ(Durations("gaming", mark), (std::vector<int>{30, 30, 10})) << "the game-run timer goes on";
}

TEST_F(ReportManagerTest, TimersOfADestroyedManagerReportNothing) {
    reports->StartMineGame();
    reports->StartGameModel("Endless");
    auto start = reports->GetNewReportJsonData<ReportRecords::game_start>(true, false);
    // Starts a level as well, so the manager is destroyed with a game run, a mode and a level all
    // under way.
    reports->NewReportGameStart(start.get(), 1);
    Seconds(5);
    // The fixture's pointer must not be used after this; the rest of the test goes through statics
    // only.
    Engine::Object::Destroy(reports);
    Seconds(1);
    ASSERT_EQ(ReportManager::TryInstance(), nullptr);
    // Taken after the destruction, so the check covers only later triggers: a loss of focus, then
    // time for two full steps.
    const size_t mark = Mark();
    LoseFocus();
    Seconds(60);
    EXPECT_TRUE(Calls(mark).empty());
}

TEST_F(ReportManagerTest, GameRunUnderOldReportLeavesTheCacheAlone) {
    ReportManager::useReportType = UseReportType::OldReport;
    reports->StartMineGame();
    Seconds(30);
    EXPECT_EQ(Calls(),
              (Strings{"onEventOnlyOnce(playpeople,TestGame,1)", "onDuration(playtime,TestGame,30000)"}));
    // With new events off the game run neither writes the cache file nor logs anything about the
    // SDK data, though the play-time timer still reports.
    EXPECT_FALSE(CashDataUtility::IsFileExists(CashDataUtility::CashFilePath()));
    EXPECT_FALSE(log.Contains("SDK数据"));
}

}  // namespace
}  // namespace RavSDK
