// The analytics adapter: events go to the analytics service through its provider, once the provider has
// subscribed before the adapter's first frame.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/analytics/GameAnalytics.h"
#include "platform/analytics/GameAnalyticsEvents.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "report/KivGameAnalytics.h"

namespace {

using namespace KivGF;
using Analytics::AnalyticsEvent;
using Analytics::GameAnalytics;
using Analytics::ProgressionStatus;

// The first Instance call builds the adapter, but nobody listens to its events until a frame has
// run. A report raised before that is lost, not delayed.
TEST(KivGameAnalyticsTest, FirstReportCreatesTheAdapterAndReachesNoProvider) {
    Engine::World world;
    KivGameAnalytics::Instance()->LevelStart("12", 0);
    EXPECT_TRUE(GameAnalytics::Received().empty());
    world.Frame(0.02);
    KivGameAnalytics::Instance()->LevelStart("12", 0);
    // One event and not two: the report made before the frame was not queued and delivered
    // afterwards.
    ASSERT_EQ(GameAnalytics::Received().size(), 1u);
    const AnalyticsEvent& e = GameAnalytics::Received()[0];
    EXPECT_EQ(e.category, AnalyticsEvent::Category::Progression);
    EXPECT_EQ(e.status, ProgressionStatus::Start);
    EXPECT_EQ(e.parts, std::vector<std::string>{"12"});
    EXPECT_EQ(e.score, 0);

    // The same event must also be in the events file of the world's data directory. The whole
    // content is compared, so the early report must not have left a line there either, and the
    // line must end with a newline.
    std::ifstream in(world.dataDir() / GameAnalytics::kEventsFile);
    std::stringstream file;
    file << in.rdbuf();
    EXPECT_EQ(file.str(),
              "{\"category\":\"progression\",\"status\":\"Start\",\"progression01\":\"12\",\"score\":0}\n");
}

// Gives tests an adapter that is already connected. Members are initialised in declaration order,
// so the world exists before Instance is called; the pointer does not own the adapter. The frame
// in SetUp is what lets reports through.
class KivGameAnalyticsReady : public ::testing::Test {
protected:
    Engine::World world;
    KivGameAnalytics* adapter = KivGameAnalytics::Instance();
    void SetUp() override { world.Frame(0.02); }
};

// The overloads differ in their number of texts, from one to three, for each of start, fail and
// success. The table covers all nine, since events wired to the wrong overload would still
// compile.
TEST_F(KivGameAnalyticsReady, EachEventGoesToTheProgressionCallWithItsNumberOfParts) {
    struct Case {
        std::function<void(KivGameAnalytics&)> raise;
        ProgressionStatus status;
        std::vector<std::string> parts;
        int score;
    };
    const Case cases[] = {
        {[](KivGameAnalytics& a) { a.LevelStart("1", 0); }, ProgressionStatus::Start, {"1"}, 0},
        {[](KivGameAnalytics& a) { a.LevelStart("w", "2", 5); }, ProgressionStatus::Start, {"w", "2"}, 5},
        {[](KivGameAnalytics& a) { a.LevelStart("w", "z", "3", 1); },
         ProgressionStatus::Start,
         {"w", "z", "3"},
         1},
        {[](KivGameAnalytics& a) { a.LevelFail("4", 0); }, ProgressionStatus::Fail, {"4"}, 0},
        {[](KivGameAnalytics& a) { a.LevelFail("w", "5", 2); }, ProgressionStatus::Fail, {"w", "5"}, 2},
        {[](KivGameAnalytics& a) { a.LevelFail("w", "z", "6", 3); },
         ProgressionStatus::Fail,
         {"w", "z", "6"},
         3},
        {[](KivGameAnalytics& a) { a.LevelSuccess("7", 0); }, ProgressionStatus::Complete, {"7"}, 0},
        {[](KivGameAnalytics& a) { a.LevelSuccess("w", "8", 9); },
         ProgressionStatus::Complete,
         {"w", "8"},
         9},
        {[](KivGameAnalytics& a) { a.LevelSuccess("w", "z", "9", 4); },
         ProgressionStatus::Complete,
         {"w", "z", "9"},
         4},
    };
    for (const Case& c : cases) {
        c.raise(*adapter);
        // Calling back() on an empty list is undefined, so a report that went missing has to stop
        // the test here.
        ASSERT_FALSE(GameAnalytics::Received().empty());
        // Events pile up over the loop, so the one just raised is the last.
        const AnalyticsEvent& e = GameAnalytics::Received().back();
        SCOPED_TRACE(e.ToJson());
        EXPECT_EQ(e.status, c.status);
        EXPECT_EQ(e.parts, c.parts);
        EXPECT_EQ(e.score, c.score);
    }
    // Looking at the last event alone would miss one that was delivered twice; the total of nine
    // does not.
    EXPECT_EQ(GameAnalytics::Received().size(), std::size(cases)) << "one event per report, nothing queued";
}

// Without a value the member is left out altogether, not sent as 0. The float 0.1f has to be
// written as 0.1, without the extra digits that widening it to double would show.
TEST_F(KivGameAnalyticsReady, DesignEventsCarryTheirValueOnlyWhenGiven) {
    adapter->DesignEvent("boost:capacity");
    adapter->DesignEvent("upgrade:speed", 0.1f);
    ASSERT_EQ(GameAnalytics::Received().size(), 2u);
    EXPECT_EQ(GameAnalytics::Received()[0].ToJson(), R"({"category":"design","eventId":"boost:capacity"})");
    EXPECT_EQ(GameAnalytics::Received()[1].ToJson(),
              R"({"category":"design","eventId":"upgrade:speed","value":0.1})");
}

TEST_F(KivGameAnalyticsReady, AdapterLivesOnItsOwnKeptObjectWithTheServiceComponents) {
    Engine::GameObject& go = adapter->gameObject();
    EXPECT_EQ(go.name(), "KivGameAnalytics");
    // Objects in this scene survive the loading of another one, so the adapter and its
    // subscriptions last across scene changes.
    EXPECT_EQ(go.scene().name(), "DontDestroyOnLoad");
    EXPECT_NE(go.GetComponent<GameAnalytics>(), nullptr);
    EXPECT_NE(go.GetComponent<Analytics::GameAnalyticsEvents>(), nullptr);
    // Exactly one provider and one subscriber for each of the two events looked at. A second
    // subscriber would send the same report twice.
    EXPECT_EQ(adapter->AnalyticsProviders.size(), 1u);
    EXPECT_EQ(adapter->On_LevelStart1.Count(), 1u);
    EXPECT_EQ(adapter->On_OnDesignEvent.Count(), 1u);
    // Another frame must not run the setup again; the count would then rise to 2.
    world.Frame(0.02);
    EXPECT_EQ(adapter->On_LevelStart1.Count(), 1u) << "set up once, before the first frame only";
}

}  // namespace
