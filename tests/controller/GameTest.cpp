// The game controller: the interstitial gate, the boost scale, events outside their state.
#include <gtest/gtest.h>

#include "controller/Game.h"
#include "controller/LevelGame.h"
#include "gameplay/MoverEntity.h"
#include "gameplay/PlayerEntity.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/time/Time.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/ShowEntityFailureEventArgs.h"
#include "platform/framework/ShowEntitySuccessEventArgs.h"

namespace {

using namespace KivGF;

// Steps a fresh World by hand to bring the game controller and a level mode to the exact moments
// where their answers change. Scaled time advances only through the world's frames, so the gate
// test can stop just short of its threshold and then step onto it. Events are sent with FireNow,
// whose effect is there when the call returns, so the mode test needs no frames at all.
TEST(GameController, InterstitialGateOpensAt120SecondsAndIsUsedUpByAsking) {
    Engine::World world;
    Game* game = Game::Instance();
    world.Frame(0);           // the controller starts
    world.Frames(479, 0.25);  // steps that add up exactly in single precision: 119.75 s
    world.Frame(0.15);        // 119.9 s
    EXPECT_NEAR(game->AdInterstitialTime(), 119.9f, 1e-4);
    EXPECT_FALSE(game->CanShowAdInterstitial());
    EXPECT_NEAR(game->AdInterstitialTime(), 119.9f, 1e-4) << "a refusal keeps the time";
    // 119.9 + 0.1 lands on the threshold, so this one short frame has to flip the answer.
    world.Frame(0.1);  // 120 s
    EXPECT_TRUE(game->CanShowAdInterstitial());
    EXPECT_FALSE(game->CanShowAdInterstitial()) << "the permission is used up";
    Engine::Time::SetTimeScale(0);
    // 2000 frames of 0.1 s are 200 s of unscaled time, well past 120 s, so a gate that counted
    // unscaled time would open here.
    world.Frames(2000, 0.1);
    EXPECT_FALSE(game->CanShowAdInterstitial()) << "scaled time stands still at time scale 0";
}

TEST(GameController, ScaleBoostReachesTheEntitiesOnlyWhenTheyExist) {
    Engine::World world;
    Game* game = Game::Instance();
    game->SetScaleIncrease(1.5f);  // before the entities: only stored
    EXPECT_FLOAT_EQ(game->ScaleIncrease(), 1.5f);
    auto* player = Engine::GameObject::Create("Player")->AddComponent<PlayerEntity>();
    auto* mover = Engine::GameObject::Create("Mover")->AddComponent<MoverEntity>();
    // The controller reaches the entities through these two fields. Assigning them applies no
    // stored boost, which is why the player's scale still reads 1 below.
    game->Player = player;
    game->Mover = mover;
    EXPECT_FLOAT_EQ(player->Body().localScale().x, 1) << "the earlier write did not reach it";
    // The value equals the stored one, so the setter must write it through again and not return
    // early on an unchanged boost.
    game->SetScaleIncrease(1.5f);
    EXPECT_FLOAT_EQ(player->Body().localScale().x, 1.5f) << "the ring at 1.5 times its upgrade scale";
    EXPECT_FLOAT_EQ(mover->transform().localScale().x, 1.5f);
}

// A game mode hears the entity service's show results from OnLoad to OnShutdown, and never after it goes.
TEST(GameModes, HearShowResultsWhileLoadedAndWarnOfFailures) {
    Engine::World world;
    struct Counting : LevelGame {
        int successes = 0;
        void OnShowEntitySuccess(const void*, const Framework::GameEventArgs&) override { ++successes; }
    };
    // FireNow takes the event by move, so each call acquires a new one.
    auto fail = [](const char* message) {
        auto e = Framework::ReferencePool::Acquire<Framework::ShowEntityFailureEventArgs>();
        e->ErrorMessage = message;
        Framework::GameEntry::Event().FireNow(nullptr, std::move(e));
    };
    auto succeed = [] {
        Framework::GameEntry::Event().FireNow(
            nullptr, Framework::ReferencePool::Acquire<Framework::ShowEntitySuccessEventArgs>());
    };
    Engine::LogCapture log;
    {
        Counting mode;
        EXPECT_EQ(mode.GameFinish(), GameFinish::None);
        fail("before");
        mode.OnLoad();
        fail("missing template");
        succeed();
        mode.OnShutdown();
        fail("after");
        succeed();
        EXPECT_EQ(mode.successes, 1);
        mode.OnLoad();  // loaded again, then gone without a shutdown
    }
    // The mode was loaded when its scope ended, so its destruction alone has to take the
    // subscriptions out.
    fail("gone");
    succeed();
    // Comparing the whole list shows that "before", "after" and "gone" left no warning and that
    // the one heard failure was logged once.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              (std::vector<std::string>{"Show entity failure with error message 'missing template'."}));
}

}  // namespace
