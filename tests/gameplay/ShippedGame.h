#pragma once
// The shipped game, started as the launch scene starts it and run into the first level until the splash
// has gone, for tests that need the real hole, mover and level: the flow waits for the first touch
// (ReadyGo) or plays. The player steers with one thumb and declines the boost offers met on the way.
#include <gtest/gtest.h>

#include <memory>

#include "controller/Game.h"
#include "gameplay/LevelReader.h"
#include "gameplay/MoverEntity.h"
#include "gameplay/PlayerEntity.h"
#include "platform/engine/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/NullSoundBackend.h"
#include "tests/ShippedStart.h"
#include "ui/HomeForm.h"
#include "ui/IncreaseDialog.h"
#include "ui/SplashView.h"
#include "ui/UIExtension.h"

namespace ShippedGame {

inline Engine::WorldOptions Options() {
    Engine::WorldOptions o;
    o.assetRoot = HOLE_SOURCE_ASSETS;
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    return o;
}

using ShippedStart::State;

class Fixture : public ::testing::Test {
protected:
    static constexpr double kFrame = ShippedStart::kFrame;

    Engine::World world{Options()};
    Engine::ScriptedInput* input = nullptr;
    Framework::NullSoundBackend* sound = nullptr;

    void SetUp() override {
        ShippedStart::Launch(world, input, sound);
        ASSERT_TRUE(RunUntil(KivGF::GameFsmState::GameFsmStateReadyGo));
        ASSERT_TRUE(RunUntilTheSplashIsGone()) << "the splash covers the screen and takes the touches";
    }
    bool RunUntilTheSplashIsGone(int limit = 600) { return ShippedStart::RunUntilSplashGone(world, limit); }
    bool RunUntil(KivGF::GameFsmState state, int limit = 3000) {
        return ShippedStart::RunUntil(world, state, limit);
    }
    void Play() {
        KivGF::Game::Instance()->StartPlay();
        ASSERT_TRUE(RunUntil(KivGF::GameFsmState::GameFsmStatePlaying));
    }
    // Plays as a finger does: touches the lower middle of the screen and holds, so the first touch
    // starts play and the joystick follows from there.
    void TouchToPlay() {
        input->FingerDown(0, kThumb);
        ASSERT_TRUE(RunUntil(KivGF::GameFsmState::GameFsmStatePlaying, 60));
        Halt();
    }
    // Steers the held finger towards the world point (x, z) until the hole is within `near` metres, or
    // `done` says so; false when the frames run out.
    // A boost offer met on the way is declined.
    template <class Done>
    bool DriveTo(glm::vec2 target, Done done, float near = 0.4f, int limit = 3000) {
        Halt();
        DeclineBoostOffer();
        input->FingerDown(0, kThumb);  // the ring appears here: moves are relative to it
        world.Frame(kFrame);
        for (int i = 0; i < limit; ++i) {
            const glm::vec3 at = hole().transform().position();
            const glm::vec2 to = target - glm::vec2(at.x, at.z);
            if (done() || glm::length(to) < near) return true;
            if (DeclineBoostOffer()) input->FingerDown(0, kThumb);
            input->FingerMove(0, kThumb + glm::normalize(to) * 80.f);  // screen right is +x, up is +z
            world.Frame(kFrame);
        }
        return false;
    }
    bool DriveTo(glm::vec2 target, float near = 0.4f) {
        return DriveTo(
            target, [] { return false; }, near);
    }
    // The boost dialog slides up over the lane when the hole stops on a boost item; a tap on its close
    // button, once it is up, declines the offer and takes the item away. True when it did.
    bool DeclineBoostOffer() {
        auto* home = dynamic_cast<KivGF::HomeForm*>(
            KivGF::UIExtension::GetUIForm(Framework::GameEntry::UI(), KivGF::UIFormId::HomeForm));
        KivGF::IncreaseDialog* dialog = home ? home->BoostDialog() : nullptr;
        if (!dialog || !dialog->Offering()) return false;
        Halt();
        world.Frames(60, kFrame);  // the slide
        Engine::Transform* close = dialog->transform().Find("Close");
        auto* rect = close ? close->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
        EXPECT_NE(rect, nullptr) << "the boost dialog has a close button";
        if (!rect) return false;
        input->FingerDown(0, ShippedStart::ScreenPointOf(*rect));
        world.Frame(kFrame);
        input->FingerUp(0);
        world.Frames(30, kFrame);
        EXPECT_FALSE(dialog->Offering()) << "a tap on close ends the offer";
        return true;
    }
    void Halt() {
        input->FingerUp(0);
        world.Frame(kFrame);
    }

    // Screen pixels: the lower middle, above the upgrade cards along the bottom and below the boost dialog.
    static constexpr glm::vec2 kThumb{540, 640};
    KivGF::Game& game() { return *KivGF::Game::Instance(); }
    KivGF::PlayerEntity& hole() { return *game().Player.Get(); }
    KivGF::MoverEntity& mover() { return *game().Mover.Get(); }
    KivGF::LevelReader& reader() { return *KivGF::LevelReader::Instance(); }
};

}  // namespace ShippedGame
