// The progress store: a new player's record, the balances, the level ids over a five-row table, the
// upgrade counters and when their events arrive, the stored JSON, and a stored record that cannot be
// read.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "base/setting/Constant.h"
#include "gameplay/UpgradeLevelChangedEvent.h"
#include "gameplay/UserComponent.h"
#include "gameplay/UserDataChangedEvent.h"
#include "level/DRLevel.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/framework/EventSubscription.h"
#include "platform/framework/GameEntry.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using namespace KivGF;
using Framework::GameEntry;
using FrameworkTest::EventLog;

// Drives the progress store through whole runs of a world over a temporary data folder. Each test
// changes the record through the user component, then looks at one or more of three places: the
// values in memory, the object in the setting store, and the settings file written when a run
// ends. Ending the world and calling Start again plays the part of a restart. Events mostly wait
// for the next frame, so tests step one before they count them.
constexpr const char* kKey = Constant::Setting::UserData;

class Progress : public ::testing::Test {
protected:
    // Declared before the world, so it is destroyed after it: the folder still exists when the
    // last run writes its settings.
    FrameworkTest::TempDir dir;
    std::optional<Engine::World> world;

    void SetUp() override { Start(); }
    // A run of the game on the test's data folder, with a level table of `rows` rows.
    void Start(int rows = 5) {
        // The old run ends first, which puts its settings on disk before the new one reads the
        // folder.
        world.reset();
        world.emplace(FrameworkTest::Options(dir.path()));
        std::string table, error;
        // Row i gets id i and the name Level i + 1, so five rows run from 0 with Level1 to 4 with
        // Level5.
        for (int i = 0; i < rows; ++i) table += Engine::Text::Format("\t{0}\t\tLevel{1}\n", i, i + 1);
        ASSERT_TRUE(GameEntry::DataTable().ParseDataTable<DRLevel>("Level", table, error)) << error;
    }
    UserComponent& User() { return GameEntry::GetComponent<UserComponent>(); }
    Framework::SettingStore& Store() { return GameEntry::Setting(); }
    void Frame() { world->Frame(FrameworkTest::kFrame); }
    // The settings file as the store last wrote it.
    nlohmann::ordered_json File() {
        std::ifstream in(dir.path() / Framework::SettingStore::kFileName);
        // The last argument turns exceptions off: text that does not parse gives a discarded
        // value. The ordered type keeps the keys as they stand in the file, which the key order
        // test needs.
        return nlohmann::ordered_json::parse(in, nullptr, false);
    }
    // Call it between runs only, since a world that is still running writes its own settings over
    // the file when it ends.
    void WriteFile(const std::string& text) {
        std::ofstream(dir.path() / Framework::SettingStore::kFileName) << text;
    }
};

TEST_F(Progress, NewPlayerStartsFromTheDefaultsAndNothingIsStoredUntilTheFirstSave) {
    EXPECT_EQ(User().GetGold(), Decimal(0));
    EXPECT_EQ(User().GetUILevelId(), 1);
    EXPECT_EQ(User().GetCurLogicLevelId(), 0);
    for (bool ui : {true, false}) {
        // True asks for the level shown in the interface, false for the one play uses; the two are
        // stored apart.
        EXPECT_EQ(User().GetCapacity(ui), 0);
        EXPECT_EQ(User().GetScale(ui), 0);
        EXPECT_EQ(User().GetSpeed(ui), 0);
    }
    User().AddDiamond(3);  // no save
    User().TakeDiamond(1);
    Frame();
    EXPECT_FALSE(Store().HasSetting(kKey));
    // The id is 0 already, but setting it still saves the record.
    User().SetLogicLevelId(0);
    EXPECT_TRUE(Store().HasSetting(kKey));
}

TEST_F(Progress, StoredRecordHasTheTenKeysInOrderWithGoldAsText) {
    // 1250 with one decimal place is 125.0. The trailing zero must survive in the file and in the
    // next run.
    User().AddGold(Decimal::FromParts(false, 1250, 1));
    // Raises the interface level and the play level together, so both scale keys hold 1 below.
    User().AddScale();
    world.reset();  // the settings are written when the run ends

    const auto stored = File()[kKey];
    std::vector<std::string> keys;
    for (auto& [k, v] : stored.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"Gold", "Diamond", "LogicLevelId", "UiLevelId", "UIScaleLevel",
                                              "LogicScaleLevel", "UICapacityLevel", "LogicCapacityLevel",
                                              "UISpeedLevel", "LogicSpeedLevel"}));
    EXPECT_EQ(Json::Compact(stored),
              R"({"Gold":"125.0","Diamond":0,"LogicLevelId":0,"UiLevelId":1,"UIScaleLevel":1,)"
              R"("LogicScaleLevel":1,"UICapacityLevel":0,"LogicCapacityLevel":0,"UISpeedLevel":0,)"
              R"("LogicSpeedLevel":0})");

    Start();
    EXPECT_EQ(User().GetGold().ToString(), "125.0") << "the next run reads it back";
    EXPECT_EQ(User().GetScale(true), 1);
}

TEST_F(Progress, GoldAndDiamondBalances) {
    EventLog<UserDataChangedEvent> changed;
    Engine::LogCapture log;
    User().AddGold(100);
    EXPECT_EQ(User().TakeGold(40), Decimal(60));
    // The new balance is in the setting store at once, before a frame has run.
    EXPECT_EQ(Store().GetObject(kKey)->at("Gold"), "60");

    // Adding zero logs the same error as a negative amount would, and returns the balance
    // unchanged.
    EXPECT_EQ(User().AddGold(0), Decimal(60)) << "nothing added";
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "要增加的金币数量为负数,如果是消耗货币请使用TakeXxx"));
    Frame();
    // The three are the 100 added, the 40 taken and the 0 added.
    ASSERT_EQ(changed.size(), 3u) << "every gold change saves and announces, the empty one too";
    EXPECT_EQ(changed.senders.back(), &User());

    EXPECT_EQ(User().TakeGold(100), Decimal(-40)) << "the callers check the balance, not the store";

    User().AddDiamond(5);
    // Returns what would be left, 5 - 7 = -2, and a negative result means that nothing was taken.
    // Gold differs: there the balance itself goes below zero.
    EXPECT_EQ(User().TakeDiamond(7), -2);
    EXPECT_EQ(User().GetDiamond(), 5) << "too few diamonds change nothing";
    EXPECT_EQ(User().TakeDiamond(5), 0);
    EXPECT_EQ(User().GetDiamond(), 0);
    User().AddDiamond(-1);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "要增加的砖石数量为负数,如果是消耗货币请使用TakeXxx"));
    EXPECT_EQ(User().GetDiamond(), -1) << "logged and still applied";
}

// Past the last row the next id steps back to the one before it, so after 4 comes 3 and then 4
// again, while the level number keeps rising: 1 + 7 = 8.
TEST_F(Progress, NextLogicLevelAlternatesBetweenTheLastTwoOfFiveRows) {
    std::vector<int> ids{User().GetCurLogicLevelId()};
    for (int i = 0; i < 7; ++i) {
        User().AddLogicLevelId();
        ids.push_back(User().GetCurLogicLevelId());
    }
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 3, 4, 3}));
    EXPECT_EQ(User().GetUILevelId(), 8);
    User().SetLogicLevelId(4);
    EXPECT_EQ(User().GetNextLogicLevelId(), 3);

    // The level number mapped onto the rows; no save.
    EXPECT_EQ(User().GetLogicLevelIdByUiLevel(1), 0);
    // The level number wraps round the five rows: (6 - 1) % 5 = 0 and (9 - 1) % 5 = 3.
    EXPECT_EQ(User().GetLogicLevelIdByUiLevel(6), 0);
    EXPECT_EQ(User().GetLogicLevelIdByUiLevel(9), 3);
    // Raises the level number from 8 to 9 and returns the row for it, so the saved 8 below is one
    // behind.
    EXPECT_EQ(User().AddLevelId(), 3) << "level number 9";
    EXPECT_EQ(Store().GetObject(kKey)->at("UiLevelId"), 8) << "AddLevelId does not save";
}

TEST_F(Progress, UpgradeEventComesNextFrameBeforeTheRecordEvent) {
    std::vector<std::string> order;
    Framework::EventSubscription up(UpgradeLevelChangedEvent::EventId, [&](const void*, auto& e) {
        order.push_back("upgrade " + std::to_string(static_cast<int>(
                                         static_cast<const UpgradeLevelChangedEvent&>(e).UpgradeType)));
    });
    Framework::EventSubscription rec(UserDataChangedEvent::EventId, [&](const void*, auto& e) {
        order.push_back("record scale " +
                        std::to_string(static_cast<const UserDataChangedEvent&>(e).Data->LogicScaleLevel));
    });
    User().AddScale();
    // Nothing is delivered inside AddScale itself; both events wait for the frame.
    EXPECT_TRUE(order.empty());
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"upgrade 2", "record scale 1"}));
    // Once handled, events go back to the pool, and one acquired later must not show the old
    // upgrade type or hold on to the old record.
    EXPECT_EQ(Framework::ReferencePool::Acquire<UpgradeLevelChangedEvent>()->UpgradeType, UpgradeType::None)
        << "a released event is cleared";
    EXPECT_EQ(Framework::ReferencePool::Acquire<UserDataChangedEvent>()->Data, nullptr);
}

TEST_F(Progress, ResetLogicLevelDeliversItsUpgradeEventsAtOnceAndTheRecordEventNextFrame) {
    User().AddScale();
    User().AddScale();
    User().AddCapacity();
    Frame();
    // The logs start after the frame that delivered the events of the three upgrades, so they hear
    // only what the reset sends.
    EventLog<UpgradeLevelChangedEvent> upgrades;
    EventLog<UserDataChangedEvent> changed;
    User().ResetLogicLevel();
    std::vector<UpgradeType> types;
    for (auto& e : upgrades.events) types.push_back(e.UpgradeType);
    // Speed is announced too, although it was never raised.
    EXPECT_EQ(types,
              (std::vector<UpgradeType>{UpgradeType::Scale, UpgradeType::Speed, UpgradeType::Capacity}))
        << "before ResetLogicLevel returns";
    EXPECT_EQ(changed.size(), 0u);
    Frame();
    EXPECT_EQ(changed.size(), 1u);
    // Only the levels play uses go back to 0; the ones shown in the interface keep their 2 and 1.
    EXPECT_EQ(User().GetScale(true), 2);
    EXPECT_EQ(User().GetScale(false), 0);
    EXPECT_EQ(User().GetCapacity(true), 1);
    EXPECT_EQ(User().GetCapacity(false), 0);
    EXPECT_EQ(&User().Data(), changed.last().Data.get()) << "the event carries the store's own record";
}

TEST_F(Progress, UnreadableGoldIsKeptAsideAndPlayStartsFromTheDefaults) {
    world.reset();
    // Only the gold is broken here. The logic level of 3 is readable, yet it is dropped with the
    // rest: one bad field makes the whole record fall back to the defaults.
    WriteFile(R"({"Setting.UserData":{"Gold":"12x","Diamond":0,"LogicLevelId":3,"UiLevelId":9}})");
    // Opened before Start, so that it catches what is logged while the record is read.
    Engine::LogCapture log;
    Start();
    EXPECT_EQ(User().GetCurLogicLevelId(), 0);
    EXPECT_EQ(User().GetGold(), Decimal(0));
    EXPECT_TRUE(log.Contains("'12x'")) << ::testing::PrintToString(log.Messages());
    EXPECT_EQ(Json::Compact(*Store().GetObject(UserComponent::kUnreadableKey)),
              R"({"Gold":"12x","Diamond":0,"LogicLevelId":3,"UiLevelId":9})");
    // Saves a good record under the normal key; ending the run then writes it to the file beside
    // the one kept aside.
    User().AddGold(5);
    world.reset();

    // Another broken record later goes beside the first, never over it.
    auto file = File();
    // Breaks another field and leaves the gold at "5", which tells this record from the first one,
    // with its "12x".
    file[kKey]["UiLevelId"] = "ten";
    WriteFile(file.dump());
    Start();
    EXPECT_EQ(User().GetGold(), Decimal(0));
    // The first key is taken, so the second record goes under the same name with ".2" added.
    const auto second = Store().GetObject(std::string(UserComponent::kUnreadableKey) + ".2");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->at("Gold"), "5");
    EXPECT_EQ(Store().GetObject(UserComponent::kUnreadableKey)->at("Gold"), "12x");
}

}  // namespace
