// Finding components by class: exact classes, bases, and interfaces that sit at an offset inside the
// component, asked for again and again on objects holding different classes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/World.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"

using namespace Engine;

namespace {

struct Weighed {
    virtual ~Weighed() = default;
    virtual int Weight() const = 0;
};

class Crate : public Component {
public:
    int label = 0;
};
// Its Weighed part lies after its Component part, at an offset from the pointer the object holds.
class HeavyCrate final : public Crate, public Weighed {
public:
    int Weight() const override { return 40 + label; }
};
class Lamp final : public Component, public Weighed {
public:
    int Weight() const override { return 2; }
};

TEST(ComponentLookup, FindsExactBaseAndInterfaceClassesOnEveryObject) {
    World world;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 3; ++i) {  // the same classes on several objects: later look-ups are remembered
        auto* go = GameObject::Create("Object");
        go->AddComponent<Crate>()->label = i;
        go->AddComponent<HeavyCrate>()->label = i;
        go->AddComponent<Lamp>();
        objects.push_back(go);
    }
    auto* bare = GameObject::Create("Bare");
    bare->AddComponent<Crate>();
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3; ++i) {
            GameObject& go = *objects[i];
            ASSERT_NE(go.GetComponent<HeavyCrate>(), nullptr);
            EXPECT_EQ(go.GetComponent<HeavyCrate>()->Weight(), 40 + i);
            EXPECT_EQ(go.GetComponent<Crate>()->label, i) << "the first Crate, not the heavy one";
            Weighed* w = go.GetComponent<Weighed>();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w, static_cast<Weighed*>(go.GetComponent<HeavyCrate>()));
            EXPECT_EQ(w->Weight(), 40 + i);
            std::vector<Weighed*> all;
            go.GetComponents(all);
            ASSERT_EQ(all.size(), 2u);
            EXPECT_EQ(all[1], static_cast<Weighed*>(go.GetComponent<Lamp>()));
            EXPECT_EQ(all[1]->Weight(), 2);
        }
        EXPECT_EQ(bare->GetComponent<Weighed>(), nullptr);
        EXPECT_EQ(bare->GetComponent<HeavyCrate>(), nullptr);
        EXPECT_EQ(bare->GetComponent<Lamp>(), nullptr);
        EXPECT_NE(bare->GetComponent<Crate>(), nullptr);
    }
}

}  // namespace
