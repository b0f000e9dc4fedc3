// The level scene manager's ordering of loads, preloads and unloads, and its four notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelSceneManager.h"
#include "platform/engine/World.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/GameEntry.h"

namespace {

using namespace KivGF;

const std::string kA = "Assets/core/Levels/A.scene";
const std::string kB = "Assets/core/Levels/B.scene";
const std::string kBase = "Assets/core/Levels/Base.scene";

Engine::WorldOptions Fixtures() {
    Engine::WorldOptions o;
    o.assetRoot = HOLE_TEST_FIXTURES;
    return o;
}

// Each test gets a new world, and since members initialise in order, it exists before Instance()
// is asked for. The handlers of all four events write into one log, so comparing the log with a
// list checks at once which notifications came, for which path and in what order.
class LevelScenes : public ::testing::Test {
protected:
    Engine::World world{Fixtures()};
    LevelSceneManager* m = LevelSceneManager::Instance();
    std::vector<std::string> log;

    void SetUp() override {
        m->OnLevelSceneLoadEvent.Add(
            [this](const std::string& p, const Framework::UserDataPtr&) { log.push_back("loaded " + p); });
        m->OnLevelScenePreloadEvent.Add(
            [this](const std::string& p, const Framework::UserDataPtr&) { log.push_back("preloaded " + p); });
        m->OnLevelSceneUnLoadEvent.Add(
            [this](const std::string& p, const Framework::UserDataPtr&) { log.push_back("unloaded " + p); });
        m->OnLevelSceneLoadUpdateEvent.Add(
            [this](const std::string& p, const Framework::UserDataPtr&, float) {
                // Progress may be sent on many frames. A repeat right after the same entry is
                // dropped, so the expected lists don't depend on how many frames a load takes.
                if (log.empty() || log.back() != "progress " + p) log.push_back("progress " + p);
            });
    }
    void Frames(int n) { world.Frames(n, 0.02); }
};

TEST_F(LevelScenes, FirstLevelLoadsFreshWithProgressThenLoaded) {
    m->Load(kA, nullptr);
    EXPECT_EQ(m->PlayScene().State, LevelSceneState::Loading);
    Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"progress " + kA, "loaded " + kA}));
    EXPECT_EQ(m->PlayScene().State, LevelSceneState::Loaded);
    EXPECT_TRUE(Engine::SceneManager::GetSceneByPath(kA).isLoaded());
}

TEST_F(LevelScenes, LoadOfAFinishedPreloadIsServedAtOnceWithoutASecondLoad) {
    m->Load(kA, nullptr);
    Frames(6);
    m->Prelaod(kB, nullptr);
    Frames(6);
    log.clear();
    m->Load(kB, nullptr);
    // No frame has run since Load was called, so the entry can only come from inside the call.
    EXPECT_EQ(log, (std::vector<std::string>{"loaded " + kB})) << "before Load returns";
    EXPECT_EQ(m->PreloadScene().path, "");
    EXPECT_EQ(m->PreloadScene().State, LevelSceneState::None);
    Frames(6);
    // Six more frames give a late progress or a second "loaded" the time to show up.
    EXPECT_EQ(log.size(), 1u) << "no scene load was started";
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 3);  // the empty start scene, A and B
}

TEST_F(LevelScenes, LoadWhileThePreloadStillRunsWaitsAndLoadsOnce) {
    m->Prelaod(kB, nullptr);
    // No frame runs between the two calls, so the preload can't have finished yet.
    m->Load(kB, nullptr);
    EXPECT_EQ(m->PlayScene().State, LevelSceneState::WaitingForPreload);
    Frames(8);
    EXPECT_EQ(log, (std::vector<std::string>{"preloaded " + kB, "loaded " + kB}))
        << "no progress for a preload";
}

TEST_F(LevelScenes, RestartDefersTheLoadBehindTheUnload) {
    m->Load(kA, nullptr);
    Frames(6);
    log.clear();
    // As the restart does: load again from the unloaded handler.
    m->OnLevelSceneUnLoadEvent.Add([this](const std::string& p, const Framework::UserDataPtr&) {
        EXPECT_EQ(m->UnloadScene().State, LevelSceneState::UnLoading) << "still unloading while handlers run";
        // This only queues the load: the scene of the same path is still going away. The log
        // therefore shows "unloaded" before any progress of the new load, whichever handler runs
        // first.
        m->Load(p, nullptr);
        EXPECT_EQ(m->PlayScene().State, LevelSceneState::WaitingForUnload);
    });
    m->Unload(kA, nullptr);
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"unloaded " + kA, "progress " + kA, "loaded " + kA}));
    // The unload slot ends with its path cleared even though a load was queued behind it.
    EXPECT_EQ(m->UnloadScene().State, LevelSceneState::Unloaded);
    EXPECT_EQ(m->UnloadScene().path, "");
}

TEST_F(LevelScenes, ScenesLoadedByOthersTriggerNothing) {
    // This load goes round the level scene manager, straight to the framework's scene component.
    Framework::GameEntry::Scene().LoadScene(kBase);
    Frames(6);
    // Without this check an empty log could also mean that nothing was loaded at all.
    EXPECT_TRUE(Engine::SceneManager::GetSceneByPath(kBase).isLoaded());
    EXPECT_TRUE(log.empty());
}

TEST_F(LevelScenes, PreloadOfALoadedSceneSendsNothingAndAFailedLoadIsIgnored) {
    m->Load(kA, nullptr);
    Frames(6);
    log.clear();
    m->Prelaod(kA, nullptr);
    // A is already loaded as the play scene, so the preload slot is never taken.
    EXPECT_EQ(m->PreloadScene().State, LevelSceneState::None);
    m->Load("Assets/core/Levels/Missing.scene", nullptr);
    Frames(6);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(m->PlayScene().State, LevelSceneState::Loading) << "a failed fresh load stays Loading";
}

}  // namespace
