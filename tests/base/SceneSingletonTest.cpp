// The scene singleton: found in the loaded scenes, or made on a kept object named after the type.
#include <gtest/gtest.h>

#include "base/SceneSingleton.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/Scene.h"

namespace {

namespace Sample {
class Service : public KivGF::SceneSingleton<Service> {
public:
    int created = 0;
    void Awake() override {
        SceneSingleton::Awake();
        ++created;
    }
};
}  // namespace Sample

TEST(SceneSingletonTest, CreatedOnAKeptObjectNamedAfterTheType) {
    Engine::World world;
    Sample::Service* s = Sample::Service::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name(), "Service");
    EXPECT_EQ(s->gameObject().scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(Sample::Service::Instance(), s);
    EXPECT_EQ(s->created, 1);
}

TEST(SceneSingletonTest, OneInTheSceneIsTakenWhereItIs) {
    Engine::World world;
    Engine::GameObject* placed = Engine::GameObject::Create("Placed");
    auto* s = placed->AddComponent<Sample::Service>();
    EXPECT_EQ(Sample::Service::Instance(), s) << "creation registers it";
    EXPECT_NE(placed->scene().name(), "DontDestroyOnLoad");
}

TEST(SceneSingletonTest, GoneInstanceOrNewWorldGivesAFreshOne) {
    {
        Engine::World world;
        Sample::Service* first = Sample::Service::Instance();
        Engine::Object::Destroy(&first->gameObject());
        world.Frame(0.02);
        Sample::Service* second = Sample::Service::Instance();
        EXPECT_NE(second, nullptr);
        EXPECT_EQ(Engine::GameObject::FindObjectsOfType<Sample::Service>().size(), 1u);
    }
    Engine::World world;
    EXPECT_TRUE(Engine::GameObject::FindObjectsOfType<Sample::Service>().empty());
    EXPECT_NE(Sample::Service::Instance(), nullptr);
}

TEST(SceneSingletonTest, TypeNameDropsNamespaces) {
    EXPECT_EQ(KivGF::SceneSingletonTypeName(typeid(Sample::Service)), "Service");
    EXPECT_EQ(KivGF::SceneSingletonTypeName(typeid(int)), "int");
}

}  // namespace
