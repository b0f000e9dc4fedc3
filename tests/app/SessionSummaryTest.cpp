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

// A stuck player says the same thing every few frames for as long as it is stuck: the level keeps its
// first notes and counts the rest, so a long stall does not fill the memory.
TEST_F(Summary, KeepsTheFirstNotesOfALevelAndCountsTheRest) {
    SessionSummary summary;
    Play();
    Frame(summary);
    const int said = static_cast<int>(SessionSummary::kMaxNotes) + 40;
    for (int i = 0; i < said; ++i) summary.Note("no way to the sell point " + std::to_string(i));
    const auto l = summary.Build(0)["levels"][0];
    ASSERT_EQ(l["notes"].size(), SessionSummary::kMaxNotes);
    EXPECT_EQ(l["notes"][0]["text"], "no way to the sell point 0");
    EXPECT_EQ(l["notesLeftOut"], 40);
}

}  // namespace
