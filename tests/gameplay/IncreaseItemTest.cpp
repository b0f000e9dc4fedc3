// Boost items: which kind each upgrade type shows, the drop and the bob of the visual, one item holding
// the player at a time, and the next item working after the one under the player went away.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/EntityExtension.h"
#include "gameplay/IncreaseItemCapacity.h"
#include "gameplay/IncreaseItemEntity.h"
#include "gameplay/IncreaseItemScale.h"
#include "tests/gameplay/GameplayWorld.h"

namespace {

using namespace KivGF;
using Framework::GameEntry;

// Records the enter and exit events of the items as text in the order they are raised, so a test
// can compare what happened, to which item and how often.
class BoostItem : public GameplayTest::GameplayWorld {
protected:
    std::vector<std::string> heard;

    // Both handlers are members because the same objects are passed to Add in SetUp and to Remove
    // in TearDown.
    const IncreaseItemEntity::Handler::Handler onEnter{
        [this](IncreaseItemEntity& i) { heard.push_back("enter " + i.gameObject().name()); }};
    const IncreaseItemEntity::Handler::Handler onExit{
        [this](IncreaseItemEntity& i) { heard.push_back("exit " + i.gameObject().name()); }};

    void SetUp() override {
        GameplayWorld::SetUp();
        IncreaseItemEntity::PlayerEnterEvent->Add(onEnter);
        IncreaseItemEntity::PlayerExitEvent->Add(onExit);
    }
    // The events are reached through the class, not through one item, and the handlers capture
    // this fixture. Left registered, they would be called after the fixture is gone.
    void TearDown() override {
        IncreaseItemEntity::PlayerEnterEvent->Remove(onEnter);
        IncreaseItemEntity::PlayerExitEvent->Remove(onExit);
    }
    // Shows an item and waits for the entity service to serve it.
    IncreaseItemEntity* Show(UpgradeType type, glm::vec3 at) {
        // Serial ids count down by one. If this call returns -5, the show that follows takes -6,
        // so nothing else may draw an id in between.
        const int id = EntityExtension::GenerateSerialId() - 1;  // the id the show takes
        EntityExtension::ShowIncreaseEntity(type, at);
        world.Frame(1.0 / 60);
        return dynamic_cast<IncreaseItemEntity*>(GameEntry::Entity().GetEntity(id));
    }
};

struct KindCase {
    UpgradeType type;
    const char* asset;  // none: nothing is shown
};

// Found by the test framework through the type's namespace, so a failing case is named by its
// upgrade number and not by its raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << static_cast<int>(c.type);
}

class BoostItemKind : public BoostItem, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BoostItemKind, ShowsTheKindOfItsUpgradeOrNothing) {
    const auto c = GetParam();
    // Drawing an id here fixes the next one at before - 1. A shown item must carry that id; when
    // nothing is shown, the next draw must still return it.
    const int before = EntityExtension::GenerateSerialId();
    EntityExtension::ShowIncreaseEntity(c.type, {3, 0, 7});
    world.Frame(1.0 / 60);
    const auto shown = GameEntry::Entity().GetAllLoadedEntities();
    if (!c.asset) {
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(EntityExtension::GenerateSerialId(), before - 1) << "no serial id taken";
        return;
    }
    ASSERT_EQ(shown.size(), 1u);
    auto* item = dynamic_cast<IncreaseItemEntity*>(shown[0]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Id(), before - 1);
    EXPECT_EQ(item->UpgradeType, c.type);
    EXPECT_EQ(item->EntityAssetName(), c.asset);
    EXPECT_EQ(item->EntityGroupName(), "Default");
    // The item's root stays at the requested point from the start; the drop only moves its first
    // child, the visual.
    EXPECT_EQ(item->transform().position(), glm::vec3(3, 0, 7)) << "on the ground where it was asked";
}

// Capacity and Scale have a prefab. Speed and None have none and take the branch where neither an
// entity nor an id may appear.
INSTANTIATE_TEST_SUITE_P(
    Boost, BoostItemKind,
    ::testing::Values(KindCase{UpgradeType::Capacity, "Assets/GameMain/Entities/IncreaseItemCapacity.prefab"},
                      KindCase{UpgradeType::Scale, "Assets/GameMain/Entities/IncreaseItemScale.prefab"},
                      KindCase{UpgradeType::Speed, nullptr}, KindCase{UpgradeType::None, nullptr}));

TEST_F(BoostItem, VisualDropsFromTenToHalfAMetreInASecondThenBobsUpToOneAndAHalf) {
    IncreaseItemEntity* item = Show(UpgradeType::Scale, {0, 0, 0});
    ASSERT_NE(item, nullptr);
    Engine::Transform& visual = *item->AnimTransform();
    EXPECT_EQ(&visual, item->transform().GetChild(0));
    // Show has already run one frame, and the drop has hardly begun by then.
    EXPECT_NEAR(visual.localPosition().y, 10, 0.01);
    // Halfway through only the limits are checked, so the shape of the drop's curve is left open.
    Seconds(0.5);
    EXPECT_GT(visual.localPosition().y, 0.5f);
    EXPECT_LT(visual.localPosition().y, 10.f);
    Seconds(0.5);
    EXPECT_NEAR(visual.localPosition().y, 0.5, 0.02) << "landed after 1 s";
    // Both start outside the expected range on the wrong side, so the samples replace them. The
    // 180 frames are 3 s of bobbing, enough to meet both ends.
    float low = 10, high = 0;
    for (int i = 0; i < 180; ++i) {
        world.Frame(1.0 / 60);
        low = std::min(low, visual.localPosition().y);
        high = std::max(high, visual.localPosition().y);
    }
    EXPECT_NEAR(low, 0.5, 0.02);
    EXPECT_NEAR(high, 1.5, 0.02);
}

TEST_F(BoostItem, SecondItemSteppedOnWhileOnOneRaisesNothing) {
    IncreaseItemEntity* a = Show(UpgradeType::Capacity, {0, 0, 0});
    IncreaseItemEntity* b = Show(UpgradeType::Scale, {2, 0, 0});
    ASSERT_TRUE(a && b);
    // At x = -0.5 the hole touches only a, which lies at 0; b lies at 2. The next move to x = 1
    // keeps a and adds b, so neither an exit from a nor an enter for b may be heard.
    MoveHole(-0.5f, 0);
    EXPECT_TRUE(IncreaseItemEntity::Entered());
    MoveHole(1, 0);  // touches both
    EXPECT_EQ(heard, (std::vector<std::string>{"enter " + a->gameObject().name()}));
}

TEST_F(BoostItem, ItemLeavingUnderThePlayerRaisesNoExitAndTheNextItemWorks) {
    IncreaseItemEntity* a = Show(UpgradeType::Capacity, {0, 0, 0});
    ASSERT_NE(a, nullptr);
    MoveHole(0, 0);
    const int aId = a->Id();
    // Hide marks the item as leaving at once, but its entity stays until the visual has flown
    // away.
    a->Hide();
    EXPECT_TRUE(a->Leaving());
    Seconds(0.5);
    // The bob never rises above 1.5, so a greater height can only come from flying away.
    EXPECT_GT(a->AnimTransform()->localPosition().y, 1.5f) << "flying away";
    MoveHole(0, -10);  // leaving the item that is flying away
    EXPECT_EQ(heard.size(), 1u) << ::testing::PrintToString(heard);
    // 1.1 s after Hide in all. The id was saved beforehand because the item itself should not be
    // asked once it is hidden.
    Seconds(0.6);
    EXPECT_FALSE(GameEntry::Entity().HasEntity(aId)) << "hidden once it has flown away";

    // The player was on it when it went: the next item still hears the player.
    IncreaseItemEntity* b = Show(UpgradeType::Scale, {0, 0, 5});
    MoveHole(0, 5);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], "enter " + b->gameObject().name());

    // Hidden by the entity service itself while the player stands on it: the same.
    GameEntry::Entity().HideEntity(*b);
    // Checked with no frame in between: the hide itself must let go of the player, without waiting
    // for an exit.
    EXPECT_FALSE(IncreaseItemEntity::Entered());
    // The hole does not move this time. The new item appears around it and must still raise its
    // enter within 0.05 s.
    IncreaseItemEntity* c = Show(UpgradeType::Capacity, {0, 0, 5});
    ASSERT_NE(c, nullptr);
    Seconds(0.05);
    EXPECT_EQ(heard.back(), "enter " + c->gameObject().name());
}

// The ordinary case beside the one above: an item that is not leaving does raise its exit, and the
// hold on the player is released with it.
TEST_F(BoostItem, LeavingAnItemTellsItsListenersAndLetsGo) {
    IncreaseItemEntity* a = Show(UpgradeType::Capacity, {0, 0, 0});
    MoveHole(0, 0);
    MoveHole(0, -10);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter " + a->gameObject().name(),
                                               "exit " + a->gameObject().name()}));
    EXPECT_FALSE(IncreaseItemEntity::Entered());
}

}  // namespace
