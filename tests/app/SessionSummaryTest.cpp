// The session summary tells gold from video purchases by the gold taken in the frame of the purchase.
#include <gtest/gtest.h>

#include "app/SessionSummary.h"
#include "gameplay/Upgrade.h"
#include "gameplay/UserComponent.h"
#include "tests/gameplay/ShippedGame.h"

namespace {

using namespace KivGF;

class Summary : public ShippedGame::Fixture {
protected:
    UserComponent& user() { return Framework::GameEntry::GetComponent<UserComponent>(); }
    void Frame(SessionSummary& s) {
        world.Frame(kFrame);
        s.AfterFrame();
    }
};

TEST_F(Summary, CountsGoldInAndOutAndUpgradesByGoldOrByVideo) {
    SessionSummary summary;
    Frame(summary);
    Play();
    Frame(summary);
    user().AddGold(Decimal(1000));
    Frame(summary);
    // The upgrade panel pays in one go: the price taken, then the level added.
    const Decimal price =
        Upgrade::Price4Upgrade(user().Data().LogicCapacityLevel, user().Data().LogicLevelId);
    user().TakeGold(price);
    user().AddCapacity();
    Frame(summary);
    user().AddScale();  // a video watched to its end: nothing taken
    Frame(summary);
    const Decimal speedPrice =
        Upgrade::Price4Upgrade(user().Data().LogicSpeedLevel, user().Data().LogicLevelId);
    user().TakeGold(speedPrice);
    user().AddSpeed();
    user().AddCapacity();  // a second one in the same frame, by video
    Frame(summary);

    const auto s = summary.Build(0);
    ASSERT_EQ(s["levels"].size(), 1u);
    const auto& l = s["levels"][0];
    EXPECT_EQ(l["upgrades"]["Capacity"]["gold"], 1);
    EXPECT_EQ(l["upgrades"]["Capacity"]["video"], 1);
    EXPECT_EQ(l["upgrades"]["Scale"]["video"], 1);
    EXPECT_EQ(l["upgrades"]["Speed"]["gold"], 1);
    EXPECT_EQ(l["upgrades"]["total"], 4);
    EXPECT_EQ(l["gold"]["earned"], "1000");
    EXPECT_EQ(l["gold"]["spent"], (price + speedPrice).ToString());
    EXPECT_EQ(l["gold"]["end"], (Decimal(1000) - price - speedPrice).ToString());
    EXPECT_EQ(s["totals"]["upgrades"]["total"], 4);
    EXPECT_EQ(s["totals"]["goldSpent"], l["gold"]["spent"]);
}

}  // namespace
