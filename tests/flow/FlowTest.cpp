// The level flow end to end on the shipped assets: into a level, play, over the bridge into the next
// level and back home, and a restart that keeps the level.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "controller/Game.h"
#include "gameplay/Collection.h"
#include "gameplay/LevelReader.h"
#include "gameplay/MoverEntity.h"
#include "gameplay/NextItem.h"
#include "gameplay/PlayerEntity.h"
#include "gameplay/UserComponent.h"
#include "platform/analytics/GameAnalytics.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/GameEntry.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using namespace KivGF;
using S = GameFsmState;

// The data folder is a parameter so that the progress test can start two worlds one after the
// other on the same saved files.
Engine::WorldOptions ShippedAssets(std::filesystem::path dataDir = {}) {
    Engine::WorldOptions o;
    o.assetRoot = HOLE_SOURCE_ASSETS;
    o.dataDir = std::move(dataDir);
    return o;
}

// Before the state machine exists this answers GameFsmStateLoadNextLevel, which looks like a real
// state. A caller that must tell the two apart checks Fsm first, as RunUntil does.
S State() {
    Game* g = Game::Instance();
    return g->Fsm ? g->Fsm->CurrentStateKey() : S::GameFsmStateLoadNextLevel;
}

// Starts the game in the world as the launch scene does.
void Launch(Engine::World& world) {
    world.RunLoadHooks();
    Engine::SceneManager::LoadScene("Assets/GameMain/Scenes/Launch.scene");
}

// Looks at the state before each frame and not after the last one: a limit of 5 means looks after
// 0 to 4 frames. A state entered and left within a single frame goes unseen. The default limit is
// 50 seconds of play.
bool RunUntil(Engine::World& world, S state, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
        if (Game::Instance()->Fsm && State() == state) return true;
        world.Frame(1.0 / 60);
    }
    return false;
}

class Flow : public ::testing::Test {
protected:
    Engine::World world{ShippedAssets()};

    void SetUp() override { Launch(world); }
    // The leading :: is needed because this member hides the free function of the same name.
    bool RunUntil(S state, int limit = 3000) { return ::RunUntil(world, state, limit); }
    // Runs no frame itself; the flow sees the empty level only when the caller runs the next one.
    void SwallowEnough() {
        std::vector<Collection*> cols;
        LevelReader::Instance()->CurrentLevel()->gameObject().GetComponentsInChildren(cols, false);
        for (Collection* c : cols) LevelReader::Instance()->SubCollection(*c);
    }
};

TEST_F(Flow, PlaysALevelCrossesTheBridgeAndComesHomeToThePreloadedNext) {
    ASSERT_TRUE(RunUntil(S::GameFsmStateReadyGo));
    Game& game = *Game::Instance();
    ASSERT_TRUE(game.Mover);
    ASSERT_TRUE(game.Player);
    EXPECT_EQ(game.CurrentLevelName, "Level1");
    EXPECT_TRUE(Engine::SceneManager::GetSceneByPath("Assets/GameMain/Scenes/Level/Level2.scene").isLoaded())
        << "the next level is preloaded";

    game.StartPlay();
    ASSERT_TRUE(RunUntil(S::GameFsmStatePlaying));
    SwallowEnough();
    world.Frame(1.0 / 60);
    // Guards the index below: with no next items the test ends here instead of reading past the
    // end.
    ASSERT_FALSE(LevelReader::Instance()->NextItems().empty());
    EXPECT_TRUE(LevelReader::Instance()->NextItems()[0]->gameObject().activeSelf()) << "the next items rose";
    LevelReader::Instance()->SubNextItem();
    ASSERT_TRUE(RunUntil(S::GameFsmStateGoNext));

    // The crossing takes 5.5 s; then the level unloads and the success form opens.
    world.Frames(400, 1.0 / 60);
    // 400 frames are about 6.7 seconds and the ride takes 330 of them, so the ride is well over
    // and only the button is missing.
    EXPECT_EQ(State(), S::GameFsmStateGoNext) << "waits for the continue button";
    EXPECT_FALSE(Engine::SceneManager::GetSceneByPath("Assets/GameMain/Scenes/Level/Level1.scene").IsValid());
    auto& user = Framework::GameEntry::GetComponent<UserComponent>();
    // Once the ride has ended both ids have moved on. The logic id counts from 0, so 1 stands for
    // Level2, while the UI id counts from 1.
    EXPECT_EQ(user.GetUILevelId(), 2);
    EXPECT_EQ(user.GetCurLogicLevelId(), 1);
    ASSERT_TRUE(game.PlayerNextBornPoint);
    EXPECT_NEAR(game.Mover->transform().position().z, game.PlayerNextBornPoint->position().z, 1e-3);
    EXPECT_NEAR(game.Player->transform().position().z, game.Mover->transform().position().z, 1e-3)
        << "the hole follows";

    game.Finish();
    ASSERT_TRUE(RunUntil(S::GameFsmStateReadyGo));
    EXPECT_EQ(game.CurrentLevelName, "Level2");
    EXPECT_TRUE(Engine::SceneManager::GetSceneByPath("Assets/GameMain/Scenes/Level/Level3.scene").isLoaded())
        << "the level after it is preloaded";

    std::vector<std::string> progress;
    // Joins the status and the first part of each event, as in "Start 1". Level 2 only waits in
    // ReadyGo at this point, so no start of its own is in the list.
    for (auto& e : Analytics::GameAnalytics::Received())
        progress.push_back(std::string(Analytics::ProgressionStatusName(e.status)) + " " + e.parts.at(0));
    EXPECT_EQ(progress, (std::vector<std::string>{"Start 1", "Complete 1"}));
}

TEST_F(Flow, RestartReloadsTheCurrentLevelAndPlaysOn) {
    ASSERT_TRUE(RunUntil(S::GameFsmStateReadyGo));
    Game::Instance()->StartPlay();
    ASSERT_TRUE(RunUntil(S::GameFsmStatePlaying));
    // The full count is kept and one item is then taken off, so the equal count after the restart
    // can only come from counting again.
    const int collections = LevelReader::Instance()->TotalCollectionCount();
    ASSERT_GT(collections, 0);
    LevelReader::Instance()->SubCollection(
        *LevelReader::Instance()->CurrentLevel()->gameObject().GetComponentInChildren<Collection>());
    Game::Instance()->StartPlay();  // outside ReadyGo: nothing
    Game::Instance()->ReloadLevel();
    ASSERT_TRUE(RunUntil(S::GameFsmStateReLoadCurrentLevel, 5));
    ASSERT_TRUE(RunUntil(S::GameFsmStatePlaying));
    EXPECT_EQ(Game::Instance()->CurrentLevelName, "Level1");
    EXPECT_EQ(LevelReader::Instance()->CollectionCountLeft(), collections) << "counted afresh";
    EXPECT_TRUE(Engine::SceneManager::GetSceneByPath("Assets/GameMain/Scenes/Level/Level2.scene").isLoaded());
}

// Two runs share one data folder. The first saves its progress, the file is checked in between,
// and the second has to go on from it.
TEST(FlowProgress, StoredOnceTheFirstLevelLoadsAndReadBackByTheNextRun) {
    FrameworkTest::TempDir dir;
    const char* key = "Setting.UserData";
    {
        Engine::World world(ShippedAssets(dir.path()));
        Launch(world);
        // Stops at the loading state, before anything has been played, to show that the save does
        // not wait for the level to be ready.
        ASSERT_TRUE(RunUntil(world, S::GameFsmStateLoadLevel));
        ASSERT_TRUE(Framework::GameEntry::Setting().HasSetting(key)) << "the level id is saved as it loads";
        ASSERT_TRUE(RunUntil(world, S::GameFsmStateReadyGo));
        auto& user = Framework::GameEntry::GetComponent<UserComponent>();
        user.AddGold(321);
        user.SetLogicLevelId(1);
    }
    // The first world has ended with its scope, so this reads what a finished run leaves on disk.
    std::ifstream in(dir.path() / Framework::SettingStore::kFileName);
    // The last argument turns exceptions off: an unreadable file gives a discarded value, which
    // contains no key, and the assertion below fails instead of the parser throwing.
    const auto file = nlohmann::ordered_json::parse(in, nullptr, false);
    ASSERT_TRUE(file.contains(key));
    // Compared as text, which also fixes the order of the keys, since ordered_json keeps them as
    // written. Gold is stored as a string, the other values as numbers.
    EXPECT_EQ(
        file[key].dump(),
        R"({"Gold":"321","Diamond":0,"LogicLevelId":1,"UiLevelId":1,"UIScaleLevel":0,"LogicScaleLevel":0,)"
        R"("UICapacityLevel":0,"LogicCapacityLevel":0,"UISpeedLevel":0,"LogicSpeedLevel":0})");

    Engine::World world(ShippedAssets(dir.path()));
    Launch(world);
    ASSERT_TRUE(RunUntil(world, S::GameFsmStateReadyGo));
    // The first run stored logic level id 1, and as ids start at 0 that is the second level.
    EXPECT_EQ(Game::Instance()->CurrentLevelName, "Level2") << "the stored level is played";
    EXPECT_EQ(Framework::GameEntry::GetComponent<UserComponent>().GetGold(), Decimal(321));
}

// A state that leaves during the ride over the bridge is not called back when the ride would have ended,
// and a hole that goes no longer hears the mover it followed.
TEST_F(Flow, NothingCallsBackAStateThatLeftOrAHoleThatWent) {
    ASSERT_TRUE(RunUntil(S::GameFsmStateReadyGo));
    Game& game = *Game::Instance();
    game.StartPlay();
    ASSERT_TRUE(RunUntil(S::GameFsmStatePlaying));
    SwallowEnough();
    world.Frame(1.0 / 60);
    LevelReader::Instance()->SubNextItem();
    ASSERT_TRUE(RunUntil(S::GameFsmStateGoNext));
    world.Frames(60, 1.0 / 60);  // a second into the 5.5 s ride
    // Ends the state machine while the ride is still under way. The 400 frames after it run well
    // past the moment the ride would have ended.
    game.Fsm->Shutdown();
    world.Frames(400, 1.0 / 60);
    // A completed ride raises this id to 2, as the crossing test shows; 1 means its end was not
    // handled.
    EXPECT_EQ(Framework::GameEntry::GetComponent<UserComponent>().GetUILevelId(), 1)
        << "the end of the ride never ran";
    EXPECT_TRUE(Engine::SceneManager::GetSceneByPath("Assets/GameMain/Scenes/Level/Level1.scene").isLoaded());

    MoverEntity* mover = game.Mover.Get();
    ASSERT_TRUE(mover);
    // Exactly one listener, the hole, so the 0 further down can only mean that this one has gone.
    EXPECT_EQ(mover->MoverTransformUpdateEvent.Count(), 1u);
    Engine::Object::Destroy(&game.Player->gameObject());
    // The destruction gets a frame to run its course before the listeners are counted.
    world.Frame(1.0 / 60);
    EXPECT_EQ(mover->MoverTransformUpdateEvent.Count(), 0u) << "the hole's subscription went with it";
    // Moves the mover once more with no hole left; a subscription still in place would be called
    // here.
    mover->SetPosition({1, 0, 1});
}

}  // namespace
