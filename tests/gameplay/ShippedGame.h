#pragma once
// The shipped game, started as the launch scene starts it and run into the first level, for tests that
// need the real hole, mover and level: the flow waits for the first touch (ReadyGo) or plays.
#include <gtest/gtest.h>

#include <memory>

#include "controller/Game.h"
#include "gameplay/LevelReader.h"
#include "gameplay/MoverEntity.h"
#include "gameplay/PlayerEntity.h"
#include "platform/engine/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/NullSoundBackend.h"

namespace ShippedGame {

inline Engine::WorldOptions Options() {
    Engine::WorldOptions o;
    o.assetRoot = HOLE_SOURCE_ASSETS;
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    return o;
}

inline KivGF::GameFsmState State() {
    KivGF::Game* g = KivGF::Game::TryInstance();
    return g && g->Fsm ? g->Fsm->CurrentStateKey() : KivGF::GameFsmState::GameFsmStateLoadNextLevel;
}

class Fixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    Engine::World world{Options()};
    Engine::ScriptedInput* input = nullptr;
    Framework::NullSoundBackend* sound = nullptr;

    void SetUp() override {
        auto scripted = std::make_unique<Engine::ScriptedInput>();
        input = scripted.get();
        world.SetInputBackend(std::move(scripted));
        auto backend = std::make_unique<Framework::NullSoundBackend>();
        sound = backend.get();
        Framework::GameEntry::Sound().SetBackend(std::move(backend));
        world.RunLoadHooks();
        Engine::SceneManager::LoadScene("Assets/GameMain/Scenes/Launch.scene");
        ASSERT_TRUE(RunUntil(KivGF::GameFsmState::GameFsmStateReadyGo));
    }
    bool RunUntil(KivGF::GameFsmState state, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (State() == state) return true;
            world.Frame(kFrame);
        }
        return false;
    }
    void Play() {
        KivGF::Game::Instance()->StartPlay();
        ASSERT_TRUE(RunUntil(KivGF::GameFsmState::GameFsmStatePlaying));
    }
    KivGF::Game& game() { return *KivGF::Game::Instance(); }
    KivGF::PlayerEntity& hole() { return *game().Player.Get(); }
    KivGF::MoverEntity& mover() { return *game().Mover.Get(); }
    KivGF::LevelReader& reader() { return *KivGF::LevelReader::Instance(); }
};

}  // namespace ShippedGame
