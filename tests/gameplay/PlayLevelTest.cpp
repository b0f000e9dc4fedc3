// The first shipped level played with one finger: through the rows into the hole until it is full,
// emptied at the sell point, the money taken from the pile, and over the bridge into level 2.
#include <gtest/gtest.h>

#include <set>

#include "gameplay/Collection.h"
#include "gameplay/Collector.h"
#include "gameplay/MoneyConverter.h"
#include "gameplay/NextItem.h"
#include "gameplay/PlayStats.h"
#include "gameplay/TransformFind.h"
#include "gameplay/UserComponent.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "tests/gameplay/ShippedGame.h"

namespace {

using namespace KivGF;
using S = GameFsmState;

class PlayLevel : public ShippedGame::Fixture {
protected:
    UserComponent& user() { return Framework::GameEntry::GetComponent<UserComponent>(); }
    glm::vec2 XZ(const Engine::Transform& t) { return {t.position().x, t.position().z}; }
    // The nearest collection still lying in the level, or null.
    Collection* Nearest() {
        std::vector<Collection*> all;
        reader().CurrentLevel()->gameObject().GetComponentsInChildren(all, false);
        const glm::vec2 at = XZ(hole().transform());
        Collection* best = nullptr;
        for (Collection* c : all) {
            if (c->Dead() || _skipped.count(c)) continue;
            if (!best || glm::length(XZ(c->transform()) - at) < glm::length(XZ(best->transform()) - at))
                best = c;
        }
        return best;
    }
    // Drives onto the collection, around the sell point's machine and belt (x < -1.4 between z 15 and
    // 20); one that does not go down (too big for the opening) is left alone.
    void Visit(Collection& c) {
        const glm::vec2 to = XZ(c.transform());
        const glm::vec2 from = XZ(hole().transform());
        const bool crosses = std::min(from.y, to.y) < 20.5f && std::max(from.y, to.y) > 14.5f;
        if (crosses && (from.x < -1 || to.x < -1)) DriveTo({1.5f, from.y}, 0.8f);
        if (crosses && to.x < -1) DriveTo({1.5f, to.y}, 0.8f);
        Engine::Ref<Collection> ref(&c);
        const bool gone = DriveTo(
            to, [&] { return !ref || ref->Dead(); }, 0.2f, 400);
        world.Frames(20, kFrame);
        if (!gone || (ref && !ref->Dead())) _skipped.insert(&c);
    }
    std::set<Collection*> _skipped;
    // Sweeps the lane in rows until `done`; false when the lane is swept and it is not.
    template <class Done>
    bool Sweep(Done done) {
        for (float z = 5; z < 42; z += 2.5f) {
            for (float x : {-7.f, 7.f}) {
                const float side = (static_cast<int>(z / 2.5f) % 2) ? -x : x;
                if (DriveTo({side, z}, done, 0.8f)) {
                    if (done()) return true;
                }
            }
        }
        return done();
    }
};

TEST_F(PlayLevel, FillSellCollectTheMoneyAndCrossIntoLevelTwo) {
    TouchToPlay();
    ASSERT_TRUE(Sweep([&] { return hole().Full(); })) << "the first rows fill the hole";
    const int weight = hole().CurrentWeight();
    EXPECT_GE(weight, hole().Capacity());

    Engine::Transform& sell = *reader().SellPoint.Get();
    // The machine and its belt stand behind the pad (towards +z and +x): round them, and come to the
    // pad from in front.
    ASSERT_TRUE(DriveTo({1.5f, hole().transform().position().z}, 0.8f));
    ASSERT_TRUE(DriveTo(XZ(sell) + glm::vec2(7.5f, -5), 0.8f));
    ASSERT_TRUE(DriveTo(XZ(sell) + glm::vec2(0, -4), 0.8f));
    ASSERT_TRUE(DriveTo(
        XZ(sell), [&] { return hole().CurrentWeight() == 0; }, 0.3f));
    for (int i = 0; i < 600 && hole().CurrentWeight() > 0; ++i) world.Frame(kFrame);
    EXPECT_EQ(hole().CurrentWeight(), 0) << "the collector took everything out";
    EXPECT_FALSE(hole().Full());
    world.Frames(150, kFrame);  // the last bundles ride the belt onto the pile
    EXPECT_GT(PlayStats::Get().sold, 0);

    // Over the pile beside the machine.
    auto* converter = sell.gameObject().GetComponentInParent<MoneyConverter>();
    ASSERT_NE(converter, nullptr);
    const Decimal before = user().GetGold();
    const glm::vec2 pile = XZ(*TransformFind::DeepFind(converter->transform(), "MoneyStoack"));
    for (glm::vec2 d :
         {glm::vec2(-2, -1), glm::vec2(2, -1), glm::vec2(2, 1), glm::vec2(-2, 1), glm::vec2(0, 0)})
        DriveTo(pile + d, 0.4f);
    Halt();
    world.Frames(60, kFrame);
    EXPECT_GT(user().GetGold(), before) << "swallowed bundles credit their gold";
    EXPECT_GT(PlayStats::Get().moneyCredited, 0);

    // With the gold, more room in the hole (what the upgrade panel buys), then the rest of the level,
    // nearest first, until the next items rise.
    for (int i = 0; i < 3; ++i) user().AddCapacity();
    world.Frames(2, kFrame);
    ASSERT_GE(hole().Capacity(), 80);
    auto rising = [&] { return !reader().NextItems().empty() && reader().NextItems().front()->Active(); };
    for (int round = 0; round < 40 && !rising(); ++round) {
        Collection* nearest = Nearest();
        if (!nearest) break;
        Visit(*nearest);
    }
    world.Frames(5, kFrame);
    ASSERT_TRUE(rising()) << "the share reached: " << reader().CollectedPercent();
    NextItem* next = reader().NextItems().front().Get();
    ASSERT_TRUE(
        DriveTo(XZ(next->transform()), [&] { return ShippedGame::State() == S::GameFsmStateGoNext; }));
    ASSERT_TRUE(RunUntil(S::GameFsmStateGoNext, 300));
    world.Frames(420, kFrame);  // the 5.5 s ride over the bridge
    EXPECT_EQ(user().GetUILevelId(), 2);
    EXPECT_EQ(user().GetCurLogicLevelId(), 1);
}

}  // namespace
