// The scene service: loads and unloads with their user data, progress events, failures, and what
// SceneIsLoaded tells.
#include <gtest/gtest.h>

#include <string>

#include "framework/FrameworkFixture.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/LoadSceneFailureEventArgs.h"
#include "platform/framework/LoadSceneSuccessEventArgs.h"
#include "platform/framework/LoadSceneUpdateEventArgs.h"
#include "platform/framework/UnloadSceneFailureEventArgs.h"
#include "platform/framework/UnloadSceneSuccessEventArgs.h"

using namespace Framework;
using FrameworkTest::EventLog;
using FrameworkTest::kFrame;

namespace {

// Sends scene loads and unloads through the scene service and reads their outcome from one
// EventLog per kind of event. A test makes its requests, steps frames with RunUntil until the
// awaited events are there, and then checks the logs and the scene's objects. SceneIsLoading and
// its relatives change at the call itself, while outcomes arrive as events in later frames, so
// both are checked. Request is user data compared by pointer: an event has to bring back the very
// object that was passed in.
struct Request : UserDataBase {
    explicit Request(int k) : kind(k) {}
    int kind;
};

class SceneServiceTest : public ::testing::Test {
protected:
    SceneServiceTest() : world(FrameworkTest::Options()) {}
    // Frames until the predicate holds; false after `limit` frames.
    template <class F>
    bool RunUntil(F done, int limit = 20) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world.Frame(kFrame);
        }
        // The last frame may be the one that fulfilled the condition, so it is tested once more.
        return done();
    }
    // Has to stay ahead of the logs. Members are built in order and destroyed in reverse, so the
    // logs subscribe to this world's pool and unsubscribe while the world still exists.
    Engine::World world;
    EventLog<LoadSceneSuccessEventArgs> loaded;
    EventLog<LoadSceneFailureEventArgs> failed;
    EventLog<LoadSceneUpdateEventArgs> progress;
    EventLog<UnloadSceneSuccessEventArgs> unloaded;
    EventLog<UnloadSceneFailureEventArgs> unloadFailed;
};

TEST_F(SceneServiceTest, ALoadReportsProgressThenSuccessWithItsUserData) {
    auto& scenes = GameEntry::Scene();
    const std::string path = AssetUtility::GetSceneAsset("Small");
    auto request = std::make_shared<Request>(1);
    scenes.LoadScene(path, 0, request);
    EXPECT_TRUE(scenes.SceneIsLoading(path));
    EXPECT_FALSE(scenes.SceneIsLoaded(path));
    ASSERT_TRUE(RunUntil([&] { return !loaded.events.empty(); }));
    EXPECT_TRUE(scenes.SceneIsLoaded(path));
    EXPECT_FALSE(scenes.SceneIsLoading(path));
    EXPECT_EQ(loaded.last().SceneAssetName, "Assets/GameMain/Scenes/Small.scene");
    EXPECT_EQ(UserDataAs<Request>(loaded.last().UserData), request);
    EXPECT_NE(Engine::GameObject::Find("Level/Walls"), nullptr);
    ASSERT_FALSE(progress.events.empty());
    for (auto& p : progress.events) EXPECT_EQ(UserDataAs<Request>(p.UserData), request);
    // Compares neighbours, starting from the second event. Progress may repeat a value but may not
    // fall.
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_GE(progress.events[i].Progress, progress.events[i - 1].Progress);
    EXPECT_LE(progress.frames.back(), loaded.frames.back());

    // Loading it again fails; unloading it succeeds with the unload's own user data.
    scenes.LoadScene(path);
    auto unload = std::make_shared<Request>(3);
    scenes.UnloadScene(path, unload);
    EXPECT_TRUE(scenes.SceneIsUnloading(path));
    // The scene stops counting as loaded as soon as the unload is asked for, before any frame has
    // run.
    EXPECT_FALSE(scenes.SceneIsLoaded(path));
    ASSERT_TRUE(RunUntil([&] { return !unloaded.events.empty(); }));
    // The second load is refused as "already loaded" even though the unload was asked for before a
    // frame ran. Its failure has arrived by the time the unload succeeds.
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed.last().ErrorMessage,
              "Scene asset 'Assets/GameMain/Scenes/Small.scene' is already loaded.");
    EXPECT_EQ(UserDataAs<Request>(unloaded.last().UserData), unload);
    EXPECT_FALSE(scenes.SceneIsLoaded(path));
    EXPECT_EQ(Engine::GameObject::Find("Level/Walls"), nullptr);
}

TEST_F(SceneServiceTest, BrokenScenesAndUnloadsOfUnloadedScenesRaiseFailures) {
    auto& scenes = GameEntry::Scene();
    auto request = std::make_shared<Request>(2);
    scenes.LoadScene(AssetUtility::GetSceneAsset("Broken"), 0, request);
    scenes.LoadScene(AssetUtility::GetSceneAsset("Missing"));
    scenes.UnloadScene(AssetUtility::GetSceneAsset("Other"));
    // Waits for the two load failures only. The unload's failure must have arrived by then too, as
    // it is checked below without further frames.
    ASSERT_TRUE(RunUntil([&] { return failed.size() == 2; }));
    // Failures come in the order of the requests, Broken before Missing.
    EXPECT_EQ(failed.events[0].SceneAssetName, "Assets/GameMain/Scenes/Broken.scene");
    EXPECT_EQ(UserDataAs<Request>(failed.events[0].UserData), request);
    EXPECT_FALSE(failed.events[0].ErrorMessage.empty());
    EXPECT_NE(failed.events[1].ErrorMessage.find("Missing.scene"), std::string::npos);
    ASSERT_EQ(unloadFailed.size(), 1u);
    EXPECT_EQ(unloadFailed.last().ErrorMessage,
              "Scene asset 'Assets/GameMain/Scenes/Other.scene' is not loaded yet.");
    EXPECT_TRUE(loaded.events.empty());
    EXPECT_FALSE(scenes.SceneIsLoaded(AssetUtility::GetSceneAsset("Broken")));
}

}  // namespace
