// The registry: one framework object and one set of services per world, the game's own components
// on the framework object, and the framework's random source.
#include <gtest/gtest.h>

#include <vector>

#include "framework/FrameworkFixture.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/UtilityRandom.h"

using namespace Framework;

namespace {

// Checks that the services reached through GameEntry belong to the current Engine::World. A test
// opens a world, changes some services, and then looks at them again after a scene load or from a
// second world. Service objects hang below GameEntry::Root(), so the tests also find them by their
// transform path. The random test compares sequences drawn in separate worlds with each other and
// with an engine generator of the same seed.
class UserComponentStandIn : public Engine::Component {
public:
    int value = 0;
};

TEST(GameEntry, ServicesLiveUnderOneFrameworkObjectKeptAcrossSceneLoads) {
    Engine::World world(FrameworkTest::Options());
    Engine::GameObject& root = GameEntry::Root();
    EXPECT_EQ(root.name(), "GameFramework");
    EXPECT_EQ(root.scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(&GameEntry::Event(), &GameEntry::Event());
    GameEntry::Entity().AddEntityGroup("Player");
    GameEntry::UI().AddUIGroup("Default");

    Engine::SceneManager::LoadScene("Assets/GameMain/Scenes/Other.scene", Engine::LoadSceneMode::Single);
    world.Frame(FrameworkTest::kFrame);
    EXPECT_EQ(&GameEntry::Root(), &root) << "a single-mode load keeps the framework object";
    EXPECT_NE(root.transform().Find("Entity Instances/Entity Group - Player"), nullptr);
    EXPECT_NE(root.transform().Find("UI Form Instances/UI Group - Default"), nullptr);

    // Nothing has added this component, so the first GetComponent creates it on the framework
    // object. The second call has to return that same instance, not another.
    auto& user = GameEntry::GetComponent<UserComponentStandIn>();
    user.value = 5;
    EXPECT_EQ(&GameEntry::GetComponent<UserComponentStandIn>(), &user);
    EXPECT_EQ(&user.gameObject(), &root);
}

TEST(GameEntry, ANewWorldStartsWithFreshServices) {
    {
        Engine::World world(FrameworkTest::Options());
        GameEntry::Entity().AddEntityGroup("Player");
        // All three changes are the opposite of what a fresh world shows, so state carried over
        // from this world would fail a check below.
        GameEntry::Debugger().SetActiveWindow(true);
        GameEntry::Base().EditorResourceMode = false;
    }
    Engine::World world(FrameworkTest::Options());
    EXPECT_FALSE(GameEntry::Entity().HasEntityGroup("Player"));
    EXPECT_FALSE(GameEntry::Debugger().ActiveWindow());
    EXPECT_TRUE(GameEntry::Base().EditorResourceMode);
}

TEST(FrameworkRandom, TheSameSeedGivesTheSameSequenceApartFromTheEngines) {
    // Each call opens a world of its own, so the sequence begins at the seed again and does not go
    // on from an earlier draw.
    auto draw = [](uint64_t seed) {
        Engine::WorldOptions o = FrameworkTest::Options();
        o.seed = seed;
        Engine::World world(o);
        std::vector<int> v;
        for (int i = 0; i < 8; ++i) v.push_back(UtilityRandom::GetRandom(0, 1000));
        const double d = UtilityRandom::GetRandomDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
        EXPECT_EQ(UtilityRandom::GetRandom(5, 5), 5) << "an empty range gives its minimum";
        return v;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
    Engine::World world(FrameworkTest::Options());
    // Seeded like the world itself, so equal sequences would mean that the framework's source
    // merely repeats the engine's.
    Engine::RandomSource engine(world.options().seed);
    std::vector<int> fromEngine, fromFramework;
    for (int i = 0; i < 8; ++i) {
        fromEngine.push_back(engine.NextInt(0, 1000));
        fromFramework.push_back(UtilityRandom::GetRandom(0, 1000));
    }
    EXPECT_NE(fromEngine, fromFramework);
}

}  // namespace
