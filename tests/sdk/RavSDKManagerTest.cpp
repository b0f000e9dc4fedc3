// The SDK layer's start-up: the SDK scene object and its components exist before the first scene loads.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "report/ReportManager.h"
#include "sdk/AppUserManager.h"
#include "sdk/RavSDKManager.h"

namespace {

using namespace RavSDK;

// An object of the first scene that looks for the SDK services as soon as it is created.
class SdkProbe : public Engine::Component {
public:
    // Static, because the scene creates the component and the test has no pointer to it. The
    // values outlive a world, so a test clears them before it starts.
    static inline bool sawUserServices = false;
    static inline bool sawReports = false;
    void Awake() override {
        sawUserServices = AppUserManager::TryInstance() != nullptr;
        sawReports = ReportManager::TryInstance() != nullptr;
    }
};
// Registered while the program starts, so that a scene file can name the component by this text.
const auto kProbe = Engine::RegisterComponent<SdkProbe>("SdkProbe");

Engine::WorldOptions Fixtures() {
    Engine::WorldOptions o;
    o.assetRoot = HOLE_TEST_FIXTURES;
    return o;
}

TEST(RavSDKManagerTest, SdkObjectAndItsComponentsExistBeforeTheFirstScene) {
    Engine::World world(Fixtures());
    SdkProbe::sawUserServices = SdkProbe::sawReports = false;
    // Nothing here calls InitSDK: the load hooks must create the SDK object, and they have to run
    // before the scene whose probe looks for it.
    world.RunLoadHooks();
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Assets/sdk/First.scene").IsValid());
    EXPECT_TRUE(SdkProbe::sawUserServices);
    EXPECT_TRUE(SdkProbe::sawReports);

    Engine::GameObject* sdk = Engine::GameObject::Find("RavSDKManager");
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(sdk, RavSDKManager::Instance().sdkObject());
    EXPECT_EQ(sdk->scene().name(), "DontDestroyOnLoad");
    const auto& comps = sdk->components();  // the transform first
    // Exactly four, so a service added twice or an extra one fails; the checks below also fix
    // their order.
    ASSERT_EQ(comps.size(), 4u);
    EXPECT_EQ(comps[1].get(), AdsManager::TryInstance());
    EXPECT_EQ(comps[2].get(), AppUserManager::TryInstance());
    EXPECT_EQ(comps[3].get(), ReportManager::TryInstance());
}

TEST(RavSDKManagerTest, ExistingObjectIsUsedAndComponentsAreNotDoubled) {
    Engine::World world;
    // The object stands in the world before the SDK starts and already carries one of its
    // components. Two starts must adopt it, add only what is lacking and leave a single
    // AppUserManager.
    Engine::GameObject* placed = Engine::GameObject::Create("RavSDKManager");
    placed->AddComponent<AppUserManager>();
    RavSDKManager::InitSDK();
    RavSDKManager::InitSDK();
    EXPECT_EQ(RavSDKManager::Instance().sdkObject(), placed);
    std::vector<AppUserManager*> users;
    placed->GetComponents(users);
    EXPECT_EQ(users.size(), 1u);
    EXPECT_NE(placed->GetComponent<AdsManager>(), nullptr);
}

TEST(RavSDKManagerTest, NoComponentIsAddedOnceTheObjectIsGone) {
    Engine::World world;
    RavSDKManager& manager = RavSDKManager::Instance();
    Engine::Object::Destroy(manager.sdkObject());
    // Lets the destruction take effect. The manager itself outlives its scene object and is still
    // called below.
    world.Frame(0.02);
    // Starts after the frame, so the error found can only come from the failed add.
    Engine::LogCapture log;
    EXPECT_EQ(manager.AddSdkComponent<ReportManager>(), nullptr);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "RavSDKManager对象未找到"));
}

}  // namespace
