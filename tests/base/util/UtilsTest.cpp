// Attaching components to named scene objects: one object by name or path, or every direct child.
#include <gtest/gtest.h>

#include <vector>

#include "base/util/Utils.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"

namespace {

using Engine::GameObject;
using KivGF::Utils;

class Marker : public Engine::Component {};

class UtilsTest : public ::testing::Test {
protected:
    Engine::World world;
    // Level ─ Collections ─ Coin, Gem (inactive), Ingot ─ Ingot/Shine
    GameObject* level = GameObject::Create("Level");
    GameObject* collections = GameObject::Create("Collections", &level->transform());
    GameObject* coin = GameObject::Create("Coin", &collections->transform());
    GameObject* gem = GameObject::Create("Gem", &collections->transform());
    GameObject* ingot = GameObject::Create("Ingot", &collections->transform());
    GameObject* shine = GameObject::Create("Shine", &ingot->transform());

    void SetUp() override { gem->SetActive(false); }
};

TEST_F(UtilsTest, SingleObjectByNameInTheScenes) {
    Marker* m = Utils::AddComponentToSingleGoInScene<Marker>("Coin");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(&m->gameObject(), coin);
    EXPECT_EQ(Utils::AddComponentToSingleGoInScene<Marker>("Nothing"), nullptr);
    // Without a root only active objects are found.
    EXPECT_EQ(Utils::AddComponentToSingleGoInScene<Marker>("Gem"), nullptr);
    EXPECT_EQ(gem->GetComponent<Marker>(), nullptr);
}

TEST_F(UtilsTest, SingleObjectByPathBelowARoot) {
    Marker* m = Utils::AddComponentToSingleGoInScene<Marker>("Collections/Ingot/Shine", level);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(&m->gameObject(), shine);
    // Below a root, inactive objects are found too.
    Marker* g = Utils::AddComponentToSingleGoInScene<Marker>("Gem", collections);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(&g->gameObject(), gem);
    // A path is relative to the root: a top-level name is not a child of it.
    EXPECT_EQ(Utils::AddComponentToSingleGoInScene<Marker>("Coin", level), nullptr);
}

TEST_F(UtilsTest, EveryDirectChildInChildOrder) {
    const std::vector<Marker*> added = Utils::AddComponentToGrounpGoInScene<Marker>("Collections");
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(&added[0]->gameObject(), coin);
    EXPECT_EQ(&added[1]->gameObject(), gem);
    EXPECT_EQ(&added[2]->gameObject(), ingot);
    EXPECT_EQ(shine->GetComponent<Marker>(), nullptr) << "grandchildren are left alone";
    EXPECT_EQ(collections->GetComponent<Marker>(), nullptr);

    EXPECT_EQ(Utils::AddComponentToGrounpGoInScene<Marker>("Ingot", collections).size(), 1u);
    std::vector<Marker*> onShine;
    shine->GetComponents(onShine);
    EXPECT_EQ(onShine.size(), 1u);
}

TEST_F(UtilsTest, AMissingGroupRootGivesNoComponents) {
    EXPECT_TRUE(Utils::AddComponentToGrounpGoInScene<Marker>("Nothing").empty());
    EXPECT_TRUE(Utils::AddComponentToGrounpGoInScene<Marker>("Nothing", level).empty());
    EXPECT_TRUE(Utils::AddComponetToChildren<Marker>(nullptr).empty());
    EXPECT_TRUE(Utils::AddComponetToChildren<Marker>(coin).empty());
}

}  // namespace
