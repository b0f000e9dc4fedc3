// The resource service: the editor and package modes, InitResources, and asynchronous asset loads in
// priority order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "platform/engine/io/Log.h"
#include "platform/framework/GameEntry.h"

using namespace Framework;
using FrameworkTest::kFrame;

namespace {

// Queues asset loads with the resource service and checks what their callbacks report once frames
// have run. Callbacks() writes successes and failures into the one order list, a failure as
// "failed <name>", so the list shows how the two kinds interleave. The callbacks capture the Loads
// object by address, so it has to outlive the loads it was passed to. In package mode the order of
// calls matters as well: a load counts as ready only after InitResources has completed.
struct Loads {
    std::vector<std::string> order;
    std::vector<LoadResourceStatus> failures;
    std::string lastBytes;
    LoadAssetCallbacks Callbacks() {
        LoadAssetCallbacks c;
        c.LoadAssetSuccessCallback = [this](const std::string& name,
                                            const std::shared_ptr<const Asset>& asset, float,
                                            const UserDataPtr&) {
            order.push_back(name);
            lastBytes = asset->Bytes;
        };
        c.LoadAssetFailureCallback = [this](const std::string& name, LoadResourceStatus status,
                                            const std::string&, const UserDataPtr&) {
            order.push_back("failed " + name);
            failures.push_back(status);
        };
        return c;
    }
};

const std::string kConfig = "Assets/GameMain/Configs/DefaultConfig.txt";
const std::string kScene = "Assets/GameMain/Scenes/Small.scene";

TEST(ResourceService, InEditorModeAssetsLoadOnTheNextFrameHighestPriorityFirst) {
    Engine::World world(FrameworkTest::Options());
    GameEntry::Base().EditorResourceMode = true;
    Loads loads;
    auto& resources = GameEntry::Resource();
    EXPECT_TRUE(resources.ResourcesReady());
    // Asked for with priorities 0, 100 and 50, and delivered as 100, 50, 0. The missing file keeps
    // its place in that order: it is reported at its turn and not at the call.
    resources.LoadAsset(kScene, 0, loads.Callbacks());
    resources.LoadAsset(kConfig, 100, loads.Callbacks());
    resources.LoadAsset("Assets/GameMain/Nothing.txt", 50, loads.Callbacks());
    EXPECT_EQ(resources.LoadingAssetCount(), 3);
    EXPECT_TRUE(loads.order.empty());
    world.Frame(kFrame);
    EXPECT_EQ(loads.order, (std::vector<std::string>{kConfig, "failed Assets/GameMain/Nothing.txt", kScene}));
    EXPECT_EQ(loads.failures, std::vector<LoadResourceStatus>{LoadResourceStatus::NotExist});
    // The scene is delivered last, so lastBytes holds its text and not the config's.
    EXPECT_NE(loads.lastBytes.find("\"Level\""), std::string::npos);
}

TEST(ResourceService, InPackageModeLoadsWaitForInitResources) {
    Engine::World world(FrameworkTest::Options());
    GameEntry::Base().EditorResourceMode = false;
    auto& resources = GameEntry::Resource();
    EXPECT_EQ(resources.GetResourceMode(), ResourceMode::Package);
    Loads early, late;
    // A load asked for before InitResources is not held back until the resources are ready. It
    // fails with NotReady, and the caller has to ask again.
    resources.LoadAsset(kConfig, 0, early.Callbacks());
    bool initialised = false;
    resources.InitResources([&] { initialised = true; });
    // Completion is reported from a frame, not from inside InitResources, so callers can finish
    // their own setup first.
    EXPECT_FALSE(initialised);
    world.Frame(kFrame);
    EXPECT_TRUE(initialised);
    EXPECT_EQ(early.failures, std::vector<LoadResourceStatus>{LoadResourceStatus::NotReady})
        << "asked before the resources were ready";
    resources.LoadAsset(kConfig, 0, late.Callbacks());
    world.Frame(kFrame);
    EXPECT_EQ(late.order, std::vector<std::string>{kConfig});

    Engine::LogCapture log;
    // After InitResources the mode is fixed: the call is logged and Package stays.
    resources.SetResourceMode(ResourceMode::Updatable);
    EXPECT_EQ(resources.GetResourceMode(), ResourceMode::Package);
    EXPECT_TRUE(log.Contains("can not be changed"));
}

TEST(ResourceService, AModeWithoutAnUpdateServerNeverCompletes) {
    Engine::World world(FrameworkTest::Options());
    GameEntry::Base().EditorResourceMode = false;
    Engine::LogCapture log;
    auto& resources = GameEntry::Resource();
    resources.SetResourceMode(ResourceMode::Updatable);
    bool initialised = false;
    resources.InitResources([&] { initialised = true; });
    // Package mode completes within one frame, so three frames show that the callback is not
    // merely late.
    world.Frames(3, kFrame);
    EXPECT_FALSE(initialised);
    EXPECT_FALSE(resources.ResourcesReady());
    EXPECT_TRUE(log.Contains("only the package mode"));
}

}  // namespace
