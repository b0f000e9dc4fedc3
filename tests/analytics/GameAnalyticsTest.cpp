// The analytics service stand-in refuses events before it is initialised and keeps the rest.
#include <gtest/gtest.h>

#include "platform/analytics/GameAnalytics.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"

namespace {

using Analytics::GameAnalytics;
using Analytics::ProgressionStatus;

// The early event is lost for good, not queued: after initialisation the list holds one entry, the
// later Fail event.
TEST(GameAnalyticsTest, EventsBeforeInitialisationAreDroppedWithAWarning) {
    Engine::World world;
    Engine::LogCapture log;
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Start, "1", 0);
    EXPECT_TRUE(GameAnalytics::Received().empty());
    EXPECT_TRUE(log.Contains("GameAnalytics: not initialised; event dropped"));
    Engine::GameObject::Create("GameAnalytics")->AddComponent<GameAnalytics>();
    GameAnalytics::Initialize();
    // The second call is deliberate: it may only warn, and events are still accepted afterwards.
    GameAnalytics::Initialize();
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "GameAnalytics: already initialised."));
    GameAnalytics::NewProgressionEvent(ProgressionStatus::Fail, "1", "2", 0);
    ASSERT_EQ(GameAnalytics::Received().size(), 1u);
    // Each progression part gets its own numbered key, "1" and "2" here, with the score last.
    EXPECT_EQ(
        GameAnalytics::Received()[0].ToJson(),
        R"({"category":"progression","status":"Fail","progression01":"1","progression02":"2","score":0})");
}

TEST(GameAnalyticsTest, ANewWorldStartsUninitialised) {
    {
        // The inner scope destroys the first world before the second is made, so the initialised
        // state must end with the world it was set in.
        Engine::World world;
        GameAnalytics::Initialize();
    }
    Engine::World world;
    EXPECT_FALSE(GameAnalytics::IsInitialized());
}

}  // namespace
