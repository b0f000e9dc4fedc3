// Watched transforms: listed once per change of their own placement, an ancestor's or their layer,
// until the list is taken.
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

using namespace Engine;

namespace {

// Each test marks a transform as watched, changes it or something it depends on, and then drains
// the change list through this helper, which turns the taken refs into raw pointers that compare
// easily. Taking also empties the list, so one expectation leaves a clean start for the next.
std::vector<Transform*> Take() {
    std::vector<Ref<Transform>> refs;
    Transform::TakeWatchedChanges(refs);
    std::vector<Transform*> out;
    for (auto& r : refs) out.push_back(r.Get());
    return out;
}

TEST(TransformWatch, ChangesOfItselfAnAncestorOrItsLayerListItOnceUntilTaken) {
    World world;
    auto* grand = GameObject::Create("Grand");
    auto* parent = GameObject::Create("Parent", &grand->transform());
    auto* child = GameObject::Create("Child", &parent->transform());
    auto* other = GameObject::Create("Other");
    Transform& watched = child->transform();
    watched.SetWatched(true);
    // Throws away whatever the setup itself listed, so that the checks below see only their own
    // changes.
    Take();

    other->transform().SetPosition({1, 0, 0});
    EXPECT_TRUE(Take().empty()) << "unwatched transforms are not listed";

    // Three changes on three levels, yet they must collapse into one entry.
    grand->transform().SetPosition({1, 0, 0});
    parent->transform().SetLocalPosition({0, 1, 0});
    watched.SetLocalScale(glm::vec3(2));
    EXPECT_EQ(Take(), std::vector<Transform*>{&watched}) << "once, however often it changed";
    EXPECT_TRUE(Take().empty());

    // Taking settles it: a change high above, through parents nobody read, still reaches it.
    parent->transform().SetLocalPosition({0, 2, 0});
    grand->transform().SetPosition({2, 0, 0});
    EXPECT_EQ(Take(), std::vector<Transform*>{&watched});
    grand->transform().SetPosition({3, 0, 0});
    EXPECT_EQ(Take(), std::vector<Transform*>{&watched});
    // The 3 comes from the grandparent alone: the parent is offset only in y, and the watched
    // transform's own scale does not move it.
    EXPECT_FLOAT_EQ(watched.position().x, 3);

    child->SetLayer(4);
    EXPECT_EQ(Take(), std::vector<Transform*>{&watched}) << "a layer change is news too";
    child->SetLayer(4);
    EXPECT_TRUE(Take().empty()) << "setting the same layer is not";

    watched.SetWatched(false);
    grand->transform().SetPosition({4, 0, 0});
    EXPECT_TRUE(Take().empty());
}

TEST(TransformWatch, ADestroyedTransformReadsAsNull) {
    World world;
    auto* go = GameObject::Create("Gone");
    go->transform().SetWatched(true);
    go->transform().SetPosition({1, 2, 3});
    Object::Destroy(go);
    world.Frame(0.02);
    // The entry outlives its transform: the list still holds one element, and its ref reads as
    // null.
    EXPECT_EQ(Take(), std::vector<Transform*>{nullptr});
}

}  // namespace
