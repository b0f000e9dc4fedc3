// The level flow end to end on the shipped assets: into a level, play, over the bridge into the next
// level and back home, and a restart that keeps the level.
#include <gtest/gtest.h>

#include "controller/Game.h"
#include "flow/GamePorts.h"
#include "gameplay/Collection.h"
#include "gameplay/LevelReader.h"
#include "gameplay/MoverEntity.h"
#include "gameplay/NextItem.h"
#include "gameplay/PlayerEntity.h"
#include "platform/analytics/GameAnalytics.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/GameEntry.h"

namespace {

using namespace KivGF;
using S = GameFsmState;

class Flow : public ::testing::Test {
protected:
    Engine::World world{[] {
        Engine::WorldOptions o;
        o.assetRoot = HOLE_SOURCE_ASSETS;
        return o;
    }()};

    void SetUp() override {
        world.RunLoadHooks();
        Engine::SceneManager::LoadScene("Assets/GameMain/Scenes/Launch.scene");
    }
    S State() const {
        Game* g = Game::Instance();
        return g->Fsm ? g->Fsm->CurrentStateKey() : S::GameFsmStateLoadNextLevel;
    }
    bool RunUntil(S state, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (Game::Instance()->Fsm && State() == state) return true;
            world.Frame(1.0 / 60);
        }
        return false;
    }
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
    ASSERT_FALSE(LevelReader::Instance()->NextItems().empty());
    EXPECT_TRUE(LevelReader::Instance()->NextItems()[0]->gameObject().activeSelf()) << "the next items rose";
    LevelReader::Instance()->SubNextItem();
    ASSERT_TRUE(RunUntil(S::GameFsmStateGoNext));

    // The crossing takes 5.5 s; then the level unloads and the success form opens.
    world.Frames(400, 1.0 / 60);
    EXPECT_EQ(State(), S::GameFsmStateGoNext) << "waits for the continue button";
    EXPECT_FALSE(Engine::SceneManager::GetSceneByPath("Assets/GameMain/Scenes/Level/Level1.scene").IsValid());
    EXPECT_EQ(GamePorts::Progress().GetUILevelId(), 2);
    EXPECT_EQ(GamePorts::Progress().GetCurLogicLevelId(), 1);
    ASSERT_TRUE(game.PlayerNextBornPoint);
    EXPECT_NEAR(game.Mover->transform().position().z, game.PlayerNextBornPoint->position().z, 1e-3);
    EXPECT_NEAR(game.Player->transform().position().z, game.Mover->transform().position().z, 1e-3)
        << "the hole follows";

    game.Finish();
    ASSERT_TRUE(RunUntil(S::GameFsmStateReadyGo));
    EXPECT_EQ(game.CurrentLevelName, "Level2");
    EXPECT_TRUE(Engine::SceneManager::GetSceneByPath("Assets/GameMain/Scenes/Level/Level1.scene").isLoaded())
        << "after the last row the level before it is preloaded";

    std::vector<std::string> progress;
    for (auto& e : Analytics::GameAnalytics::Received())
        progress.push_back(std::string(Analytics::ProgressionStatusName(e.status)) + " " + e.parts.at(0));
    EXPECT_EQ(progress, (std::vector<std::string>{"Start 1", "Complete 1"}));
}

TEST_F(Flow, RestartReloadsTheCurrentLevelAndPlaysOn) {
    ASSERT_TRUE(RunUntil(S::GameFsmStateReadyGo));
    Game::Instance()->StartPlay();
    ASSERT_TRUE(RunUntil(S::GameFsmStatePlaying));
    Game::Instance()->StartPlay();  // outside ReadyGo: nothing
    Game::Instance()->ReloadLevel();
    ASSERT_TRUE(RunUntil(S::GameFsmStateReLoadCurrentLevel, 5));
    ASSERT_TRUE(RunUntil(S::GameFsmStatePlaying));
    EXPECT_EQ(Game::Instance()->CurrentLevelName, "Level1");
    EXPECT_EQ(LevelReader::Instance()->CollectionCountLeft(), 10);
    EXPECT_TRUE(Engine::SceneManager::GetSceneByPath("Assets/GameMain/Scenes/Level/Level2.scene").isLoaded());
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
    game.Fsm->Shutdown();
    world.Frames(400, 1.0 / 60);
    EXPECT_EQ(GamePorts::Progress().GetUILevelId(), 1) << "the end of the ride never ran";
    EXPECT_TRUE(Engine::SceneManager::GetSceneByPath("Assets/GameMain/Scenes/Level/Level1.scene").isLoaded());

    MoverEntity* mover = game.Mover.Get();
    ASSERT_TRUE(mover);
    EXPECT_EQ(mover->MoverTransformUpdateEvent.Count(), 1u);
    Engine::Object::Destroy(&game.Player->gameObject());
    world.Frame(1.0 / 60);
    EXPECT_EQ(mover->MoverTransformUpdateEvent.Count(), 0u) << "the hole's subscription went with it";
    mover->SetPosition({1, 0, 1});
}

}  // namespace
