// The scene singleton: found in the loaded scenes, or made on a kept object named after the type.
#include <gtest/gtest.h>

#include "base/SceneSingleton.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/Scene.h"

namespace {

namespace Sample {
// Checks how a scene singleton is found, made and forgotten, with two sample types: one that
// Instance() may create and one that only its owner adds. The accessors are not handed a world, so
// each of these tests builds its Engine::World before the first call. Where an object is
// destroyed, a frame runs before the accessor is asked again.
class Service : public KivGF::SceneSingleton<Service> {
public:
    int created = 0;
    void Awake() override {
        SceneSingleton::Awake();
        ++created;
    }
};
class Owned : public KivGF::SceneSingleton<Owned, KivGF::SingletonCreation::ByOwner> {};
}  // namespace Sample

// The check depends on T, so a type without Instance() gives false here instead of failing to
// compile.
template <class T>
constexpr bool kCreatesOnFirstUse = requires {
    T::Instance();
};
static_assert(kCreatesOnFirstUse<Sample::Service>);
static_assert(!kCreatesOnFirstUse<Sample::Owned>, "a type only its owner adds has no creating accessor");

TEST(SceneSingletonTest, CreatedOnAKeptObjectNamedAfterTheType) {
    Engine::World world;
    Sample::Service* s = Sample::Service::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name(), "Service");
    EXPECT_EQ(s->gameObject().scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(Sample::Service::Instance(), s);
    // Instance() was called twice, yet Awake ran once: the second call found the first one's
    // object.
    EXPECT_EQ(s->created, 1);
}

TEST(SceneSingletonTest, MayBeAbsentAccessorNeverCreates) {
    Engine::World world;
    EXPECT_EQ(Sample::Service::TryInstance(), nullptr);
    EXPECT_EQ(Sample::Owned::TryInstance(), nullptr);
    EXPECT_TRUE(Engine::GameObject::FindObjectsOfType<Sample::Service>().empty());
    auto* owned = Engine::GameObject::Create("Owner")->AddComponent<Sample::Owned>();
    EXPECT_EQ(Sample::Owned::TryInstance(), owned);
    Sample::Service* made = Sample::Service::Instance();
    EXPECT_EQ(Sample::Service::TryInstance(), made);
    // The component goes with its object, so destroying the owner's object is enough.
    Engine::Object::Destroy(&owned->gameObject());
    world.Frame(0.02);
    EXPECT_EQ(Sample::Owned::TryInstance(), nullptr) << "a gone instance reads as absent";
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
        // Counting shows that the old one is gone. Comparing the two pointers would prove little,
        // as a new object may get the old address.
        EXPECT_EQ(Engine::GameObject::FindObjectsOfType<Sample::Service>().size(), 1u);
    }
    // The block above has ended the first world while its second singleton was still alive, so a
    // pointer kept from there would show up here.
    Engine::World world;
    EXPECT_TRUE(Engine::GameObject::FindObjectsOfType<Sample::Service>().empty());
    EXPECT_NE(Sample::Service::Instance(), nullptr);
}

TEST(SceneSingletonTest, TypeNameDropsNamespaces) {
    EXPECT_EQ(KivGF::SceneSingletonTypeName(typeid(Sample::Service)), "Service");
    EXPECT_EQ(KivGF::SceneSingletonTypeName(typeid(int)), "int");
}

}  // namespace
