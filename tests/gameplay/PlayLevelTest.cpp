// The first shipped level played with one finger: through the rows into the hole until it is full,
// emptied at the sell point, the money taken from the pile, and over the bridge into level 2; and the
// same level played by a new player who buys nothing, timed in game seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <string>

#include "base/setting/GameSetting.h"
#include "gameplay/Collection.h"
#include "gameplay/Collector.h"
#include "gameplay/MoneyConverter.h"
#include "gameplay/NextItem.h"
#include "gameplay/PlayStats.h"
#include "gameplay/TransformFind.h"
#include "gameplay/UserComponent.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "tests/gameplay/ShippedGame.h"
#include "tools/levelauthor/LevelBalance.h"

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
            to, [&] { return !ref || ref->Dead() || hole().Full(); }, 0.2f, 400);
        world.Frames(20, kFrame);
        // Left lying when it does not go down; a hole that filled up on the way comes back for it.
        if ((!gone || (ref && !ref->Dead())) && !hole().Full()) _skipped.insert(&c);
    }
    // Drives a full hole onto the sell point's pad: round the machine and its belt (towards +z and +x
    // of the pad), to the pad from in front, and waits until the collector has taken everything out.
    bool SellTheLoad() {
        Engine::Transform& sell = *reader().SellPoint.Get();
        if (!DriveTo({1.5f, hole().transform().position().z}, 0.8f)) return false;
        if (!DriveTo(XZ(sell) + glm::vec2(7.5f, -5), 0.8f)) return false;
        if (!DriveTo(XZ(sell) + glm::vec2(0, -4), 0.8f)) return false;
        if (!DriveTo(
                XZ(sell), [&] { return hole().CurrentWeight() == 0; }, 0.3f))
            return false;
        for (int i = 0; i < 600 && hole().CurrentWeight() > 0; ++i) world.Frame(kFrame);
        return hole().CurrentWeight() == 0;
    }
    // Over the money pile beside the machine, once the last bundles have ridden the belt onto it.
    void TakeThePile() {
        world.Frames(150, kFrame);
        auto* converter = reader().SellPoint->gameObject().GetComponentInParent<MoneyConverter>();
        ASSERT_NE(converter, nullptr);
        const glm::vec2 pile = XZ(*TransformFind::DeepFind(converter->transform(), "MoneyStoack"));
        for (glm::vec2 d :
             {glm::vec2(-2, -1), glm::vec2(2, -1), glm::vec2(2, 1), glm::vec2(-2, 1), glm::vec2(0, 0)})
            DriveTo(pile + d, 0.4f);
        Halt();
        world.Frames(60, kFrame);
    }
    bool Rising() { return !reader().NextItems().empty() && reader().NextItems().front()->Active(); }
    // Whether a collection is of a kind that does not fit the first hole's opening (the level author's
    // rule; the scene names each collection after its kind).
    bool TooBig(const Collection& c) {
        static const std::vector<std::string> big = [] {
            std::vector<std::string> out;
            Tools::KindCatalog kinds;
            std::string error;
            float ring = 0;
            const auto* settings = GameSetting::SettingAsset();
            if (!settings || !kinds.Load(HOLE_SOURCE_ASSETS, error) ||
                !Tools::BalanceSheet::ReadOpening(HOLE_SOURCE_ASSETS, ring, error))
                return out;
            const Tools::BalanceSheet sheet(*settings, ring);
            for (const auto& k : kinds.Kinds())
                if (!sheet.Fits(k, 0)) out.push_back(k.name + " (");
            return out;
        }();
        return std::any_of(big.begin(), big.end(),
                           [&](const std::string& k) { return c.name().starts_with(k); });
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

    ASSERT_TRUE(SellTheLoad()) << "the collector took everything out";
    EXPECT_FALSE(hole().Full());
    const Decimal before = user().GetGold();
    TakeThePile();
    EXPECT_GT(PlayStats::Get().sold, 0);
    EXPECT_GT(user().GetGold(), before) << "swallowed bundles credit their gold";
    EXPECT_GT(PlayStats::Get().moneyCredited, 0);

    // With the gold, more room in the hole (what the upgrade panel buys), then the rest of the level,
    // nearest first, until the next items rise.
    for (int i = 0; i < 3; ++i) user().AddCapacity();
    world.Frames(2, kFrame);
    ASSERT_GE(hole().Capacity(), 80);
    for (int round = 0; round < 40 && !Rising(); ++round) {
        Collection* nearest = Nearest();
        if (!nearest) break;
        Visit(*nearest);
    }
    world.Frames(5, kFrame);
    ASSERT_TRUE(Rising()) << "the share reached: " << reader().CollectedPercent();
    NextItem* next = reader().NextItems().front().Get();
    ASSERT_TRUE(
        DriveTo(XZ(next->transform()), [&] { return ShippedGame::State() == S::GameFsmStateGoNext; }));
    ASSERT_TRUE(RunUntil(S::GameFsmStateGoNext, 300));
    world.Frames(420, kFrame);  // the 5.5 s ride over the bridge
    EXPECT_EQ(user().GetUILevelId(), 2);
    Engine::Transform* walls = game().PlayerNextBornPoint->root()->Find("Walls");
    ASSERT_NE(walls, nullptr);
    EXPECT_TRUE(walls->gameObject().activeSelf())
        << "the land behind the new level shows once the old one goes";
    EXPECT_EQ(user().GetCurLogicLevelId(), 1);
}

// A new player with the first hole (4 m/s, room for 20) and no upgrades: nearest first, the pieces too
// large for the opening left alone, to the sell point whenever the hole is full and over the money
// pile, until the next items rise, then onto one of them. The first level is made to take a minute.
TEST_F(PlayLevel, ANewPlayerFinishesTheFirstLevelInAboutAMinute) {
    ASSERT_EQ(user().GetCapacity(false) + user().GetScale(false) + user().GetSpeed(false), 0);
    TouchToPlay();
    const int64_t start = Engine::Time::frameCount();
    int trips = 0;
    for (int round = 0; round < 80 && !Rising(); ++round) {
        if (hole().Full()) {
            ASSERT_TRUE(SellTheLoad());
            TakeThePile();
            ++trips;
            continue;
        }
        Collection* nearest = Nearest();
        if (!nearest) break;
        if (TooBig(*nearest)) {
            _skipped.insert(nearest);
            continue;
        }
        Visit(*nearest);
    }
    ASSERT_TRUE(Rising()) << "the share reached: " << reader().CollectedPercent();
    NextItem* next = reader().NextItems().front().Get();
    ASSERT_TRUE(
        DriveTo(XZ(next->transform()), [&] { return ShippedGame::State() == S::GameFsmStateGoNext; }));
    const double seconds = static_cast<double>(Engine::Time::frameCount() - start) * kFrame;
    std::cout << "[ the first level ] " << seconds << " s of play, " << trips << " trips to the sell point\n";
    EXPECT_GE(trips, 1) << "a hole of 20 fills on the way";
    EXPECT_GT(seconds, 40);
    EXPECT_LT(seconds, 90);
}

}  // namespace
