// Selling at the shipped sell point: a collection's worth comes out as one bundle of that price, the
// pile's cells, the gold credited when the hole swallows a bundle, and a full hole catching none.
#include <gtest/gtest.h>

#include "gameplay/Collection.h"
#include "gameplay/Collector.h"
#include "gameplay/EntityExtension.h"
#include "gameplay/IncreaseItemEntity.h"
#include "gameplay/MoneyConvertUVAnim.h"
#include "gameplay/MoneyConverter.h"
#include "gameplay/MoneyEntity.h"
#include "gameplay/MoneyEntityData.h"
#include "gameplay/TransformFind.h"
#include "gameplay/UserComponent.h"
#include "level/DRLevel.h"
#include "level/LevelSceneManager.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "tests/gameplay/ShippedGame.h"

namespace {

using namespace KivGF;

// Sells through the shipped game as it runs: the fixture starts play and finds the converter from
// the level's sell point. Tests feed that converter with a collection put in the hole or by asking
// for money directly, step frames, then look for the resulting bundles among the loaded entities.
// Flight, slide and swallowing are spread over frames, so each check comes after a wait or a loop
// with a frame limit. The belt and label tests at the end need no level: one builds a belt in a
// bare world, the other calls a static function.
class SellPoint : public ShippedGame::Fixture {
protected:
    void SetUp() override {
        ShippedGame::Fixture::SetUp();
        Play();
        // The converter sits on the sell point or on one of its parents. A fatal failure here
        // keeps the test body from running, so the tests use converter without checking it again.
        converter = reader().SellPoint->gameObject().GetComponentInParent<MoneyConverter>();
        ASSERT_NE(converter, nullptr);
    }
    UserComponent& user() { return Framework::GameEntry::GetComponent<UserComponent>(); }
    // Asks the entity service afresh on each call, so a bundle that has gone back is missing from
    // the next result.
    std::vector<MoneyEntity*> Bundles() {
        std::vector<MoneyEntity*> out;
        for (auto* e : Framework::GameEntry::Entity().GetAllLoadedEntities())
            if (auto* m = dynamic_cast<MoneyEntity*>(e)) out.push_back(m);
        return out;
    }
    glm::vec3 Stack() { return TransformFind::DeepFind(converter->transform(), "MoneyStoack")->position(); }
    MoneyConverter* converter = nullptr;
};

// The cells pin a grid of 5 by 5 per layer: z steps first by 0.45, x by 1 after five cells, y by
// 0.2 after twenty-five. Index 51 is 2 * 25 + 1, so layer 2 gives y 0.4, column 0 gives x -2 and
// row 1 gives z -0.45.
TEST_F(SellPoint, PileCellsLayerByTwentyFive) {
    const glm::vec3 s = Stack();
    struct Cell {
        int index;
        glm::vec3 offset;
    };
    for (const Cell& c :
         {Cell{0, {-2, 0, -0.9f}}, Cell{1, {-2, 0, -0.45f}}, Cell{5, {-1, 0, -0.9f}}, Cell{24, {2, 0, 0.9f}},
          Cell{25, {-2, 0.2f, -0.9f}}, Cell{51, {-2, 0.4f, -0.45f}}}) {
        // The cell comes back in world space, so the stack's own position is taken off before
        // comparing with the offsets.
        const glm::vec3 at = converter->GetLolcalPositionForIndex(c.index) - s;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(at[axis], c.offset[axis], 1e-4f) << "cell " << c.index;
    }
}

TEST_F(SellPoint, ACollectionWorth25BecomesOneBundleOf25OnTheFirstPileCellAfterTheCount) {
    auto* coin = Engine::GameObject::Create("Coin")->AddComponent<Collection>();
    coin->SetWorth(Decimal(25));
    // The coin goes straight into the hole, without being swallowed; moving the hole to the sell
    // point then starts the sale.
    hole().AddCollection(*coin);
    mover().SetPosition(reader().SellPoint->position());
    // Stops on the frame the bundle appears, so the waits that follow are counted from there.
    for (int i = 0; i < 240 && Bundles().empty(); ++i) world.Frame(kFrame);
    ASSERT_EQ(Bundles().size(), 1u) << "out of the machine after its 1 s flight";
    MoneyEntity* bundle = Bundles().front();
    ASSERT_TRUE(bundle->Data);
    EXPECT_EQ(bundle->Data->Price, Decimal(25));
    EXPECT_FALSE(coin->gameObject().activeSelf()) << "the collection vanished at the belt's entry";
    EXPECT_EQ(reader().MoneyCount, 1);
    world.Frames(90, kFrame);  // the 1 s slide
    // The count already includes the bundle when its cell is chosen, so the first one lands on
    // index 1, at offset (-2, 0, -0.45) from the stack, not on index 0.
    const glm::vec3 cell = converter->GetLolcalPositionForIndex(1);
    const glm::vec3 at = bundle->transform().position();
    // Ground distance and height are checked apart, because settling under physics needs a wider
    // margin in y.
    EXPECT_NEAR(glm::length(glm::vec2(at.x - cell.x, at.z - cell.z)), 0, 0.05f)
        << "index 1: the count had it";
    EXPECT_NEAR(at.y, cell.y, 0.15f) << "on the cell, settled on the ground below it";
    EXPECT_TRUE(bundle->Active()) << "in play on the pile";

    // A full hole over the pile catches nothing; an open one credits the price.
    hole().SetCapacity(1);
    // One stone fills a capacity of one. The assertion after it makes sure that the next 60 frames
    // really test a full hole.
    hole().AddCollection(*Engine::GameObject::Create("Stone")->AddComponent<Collection>());
    ASSERT_TRUE(hole().Full());
    // Read before the hole moves to the pile, so that both later checks measure the change from
    // here.
    const Decimal gold = user().GetGold();
    mover().SetPosition(bundle->transform().position());
    world.Frames(60, kFrame);
    EXPECT_FALSE(bundle->Dead());
    EXPECT_EQ(user().GetGold(), gold);
    // Called for its effect, not its result: the stone leaves the hole, which is still at the pile
    // and now has room for the bundle.
    hole().GetCollection();
    // Ends on the frame the bundle dies, so the gold and the count are checked right after the
    // credit.
    for (int i = 0; i < 90 && !bundle->Dead(); ++i) world.Frame(kFrame);
    EXPECT_TRUE(bundle->Dead());
    EXPECT_EQ(user().GetGold(), gold + Decimal(25));
    EXPECT_EQ(reader().MoneyCount, 0);
    world.Frames(2, kFrame);  // shown on the next frame
    int labels = 0;
    // The comparison adds 1 for each entity of the group and 0 for the others.
    for (auto* e : Framework::GameEntry::Entity().GetAllLoadedEntities())
        labels += e->EntityGroupName() == "UIEntity";
    EXPECT_EQ(labels, 1) << "a floating money label";
    world.Frames(60, kFrame);
    EXPECT_TRUE(Bundles().empty()) << "a credited bundle goes back to the entity service";
}

// Entities live outside the level scenes: what still lies in a level when it goes (a pile nobody
// swallowed, a boost item nobody took) must go with it, or a long session piles them up out of reach.
TEST_F(SellPoint, ABundleOnThePileAndABoostItemNobodyTookGoWithTheirLevel) {
    auto leftInLevels = [] {
        int n = 0;
        // The two casts are joined by ||, so an entity adds one at most.
        for (auto* e : Framework::GameEntry::Entity().GetAllLoadedEntities())
            n += dynamic_cast<MoneyEntity*>(e) || dynamic_cast<IncreaseItemEntity*>(e);
        return n;
    };
    // Skips the hole and the collection: the converter is asked for a bundle of price 5 directly.
    converter->ShowMoney(Decimal(5));
    EntityExtension::ShowIncreaseEntity(UpgradeType::Capacity, reader().UpgradePoint->position());
    world.Frames(120, kFrame);  // out of the machine, onto the pile; the item has dropped
    ASSERT_EQ(Bundles().size(), 1u);
    ASSERT_TRUE(Bundles().front()->Active()) << "in play on the pile";
    // One bundle and one boost item. Without this check the count of 0 at the end would also pass
    // if neither had ever been shown.
    ASSERT_EQ(leftInLevels(), 2);
    world.Frames(300, kFrame);
    EXPECT_EQ(leftInLevels(), 2) << "they stay while their level does";

    LevelSceneManager::Instance()->Unload(DRLevel::ScenePath(Game::Instance()->CurrentLevelName), nullptr);
    // Gives the unload frames to finish before the entities are counted.
    world.Frames(10, kFrame);
    EXPECT_EQ(leftInLevels(), 0);
    EXPECT_EQ(user().GetGold(), Decimal(0)) << "a bundle that goes with its level credits nothing";
}

// 30 frames of 1/60 s make 0.5 s, and 2 units a second move the offset by 1: from 0.5 down to
// -0.5.
TEST(BeltScroll, TheSecondMaterialsTextureOffsetRunsAtTwoUnitsASecond) {
    Engine::World world;
    auto* go = Engine::GameObject::Create("Belt");
    go->AddComponent<Engine::MeshFilter>();
    auto* mesh = go->AddComponent<Engine::MeshRenderer>();
    auto belt = std::make_shared<Engine::Material>();
    belt->mainTextureST = {1, 4, 0, 0.5f};
    mesh->materials = {std::make_shared<Engine::Material>(), belt};
    auto* anim = go->AddComponent<MoneyConvertUVAnim>();
    world.Frames(30, 1.0 / 60);
    EXPECT_NEAR(anim->UV().w, 0.5f - 1.f, 1e-4f);
    // The moving offset is written to the renderer's property block for material index 1. The
    // vector holds the scale in x and y and the offset in z and w, so the scale of 4 must be
    // written along with the offset to survive.
    Engine::MaterialPropertyBlock block;
    mesh->GetPropertyBlock(block, 1);
    EXPECT_NEAR(block.GetVector("_MainTex_ST").w, -0.5f, 1e-4f) << "on the second material only";
    EXPECT_FLOAT_EQ(block.GetVector("_MainTex_ST").y, 4);
    EXPECT_FLOAT_EQ(belt->mainTextureST.w, 0.5f) << "the shared material is left alone";
}

// The label shows the amount times one plus the boost, rounded down: 10 * 1.2 = 12 and 3 * 1.2 =
// 3.6, shown as 3. A zero boost leaves 25 as it is.
TEST(MoneyLabel, TheSellBoostRaisesOnlyTheAmountShown) {
    Decimal boost;
    // Parsed from text so that the boost is exactly 0.2, which a binary float cannot hold.
    ASSERT_TRUE(Decimal::TryParse("0.2", boost));
    EXPECT_EQ(MoneyEntity::LabelAmount(Decimal(10), boost), Decimal(12));
    EXPECT_EQ(MoneyEntity::LabelAmount(Decimal(3), boost), Decimal(3)) << "floor of 3.6";
    EXPECT_EQ(MoneyEntity::LabelAmount(Decimal(25), Decimal()), Decimal(25));
}

}  // namespace
