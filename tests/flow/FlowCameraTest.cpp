// The level flow drives the real camera rig of the base scene: it snaps onto the mover in the home view
// when the level is ready, eases while playing, and pulls back for the larger next level.
#include <gtest/gtest.h>

#include <vector>

#include "controller/Game.h"
#include "gameplay/Collection.h"
#include "gameplay/LevelReader.h"
#include "gameplay/MoverEntity.h"
#include "gameplay/camera/CameraFollower.h"
#include "gameplay/camera/CameraSetting.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/SceneManager.h"

namespace {

using namespace KivGF;
using S = GameFsmState;

// GoogleTest builds a new fixture for each test, and with it a new world. The lambda is there
// because the options have to be filled in before the world's constructor takes them.
class FlowCamera : public ::testing::Test {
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
    // Looks at the state before each frame, so a state already reached costs no frame. Fsm is
    // empty until the flow has started, hence the check. The default limit is 50 seconds of play.
    bool RunUntil(S state, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            Game* g = Game::Instance();
            if (g->Fsm && g->Fsm->CurrentStateKey() == state) return true;
            world.Frame(1.0 / 60);
        }
        return false;
    }
};

TEST_F(FlowCamera, FollowsTheMoverInTheHomeViewAndPullsBackForTheNextLevel) {
    ASSERT_TRUE(RunUntil(S::GameFsmStateReadyGo));
    world.Frame(1.0 / 60);
    CameraFollower* camera = CameraFollower::Instance();
    EXPECT_EQ(camera->gameObject().scene().path(), "Assets/GameMain/Scenes/Level/LevelBase.scene")
        << "the rig of the base scene";
    MoverEntity* mover = Game::Instance()->Mover.Get();
    ASSERT_NE(mover, nullptr);
    // Compares addresses: the rig has to follow this very transform, not just stand at the same
    // place.
    EXPECT_EQ(camera->Target.Get(), &mover->transform());
    ASSERT_TRUE(camera->CurrentView());
    EXPECT_EQ(camera->CurrentView().Get(), CameraSetting::Instance()->Setting->HomeView.Get());
    const glm::vec3 born = mover->transform().position();
    EXPECT_LT(glm::distance(camera->transform().position(), born), 1e-3f) << "snapped onto the mover";

    Game::Instance()->StartPlay();
    ASSERT_TRUE(RunUntil(S::GameFsmStatePlaying));
    // The mover jumps 5 units along z. A rig that snapped would be 0 behind after one frame; an
    // easing one is still more than 0.5 behind.
    mover->SetPosition(born + glm::vec3(0, 0, 5));
    world.Frame(1.0 / 60);
    const float behind = born.z + 5 - camera->transform().position().z;
    EXPECT_GT(behind, 0.5f) << "while playing the rig eases after the mover";
    // Two more seconds of play are enough for the easing to close the gap to under 0.05.
    world.Frames(120, 1.0 / 60);
    EXPECT_LT(glm::distance(camera->transform().position(), born + glm::vec3(0, 0, 5)), 0.05f);

    std::vector<Collection*> cols;
    LevelReader::Instance()->CurrentLevel()->gameObject().GetComponentsInChildren(cols, false);
    // Tells the reader directly that every collected item is gone, so the test needs no hole
    // moving over them.
    for (Collection* c : cols) LevelReader::Instance()->SubCollection(*c);
    world.Frame(1.0 / 60);
    // Comes a frame after the last collection, once the flow has had the chance to bring up the
    // next items.
    LevelReader::Instance()->SubNextItem();
    ASSERT_TRUE(RunUntil(S::GameFsmStateGoNext));
    // The next level waits at scale 3 (scale level 20): the view widens by 3 x 0.7.
    EXPECT_NEAR(camera->DistanceRate(), 2.1f, 1e-4f);
}

}  // namespace
