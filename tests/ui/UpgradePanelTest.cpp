// The upgrade panel on its shipped template: gold or video by the balance, the purchase and the refresh
// after it, gold changing while the panel is up, the toasts, each card raising its own upgrade, and the
// fade that hides at once and shows from transparent.
#include <gtest/gtest.h>

#include "gameplay/UserData.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "tests/ui/BoostUiFixture.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradeButtonCapacity.h"
#include "ui/UpgradeButtonScale.h"
#include "ui/UpgradeButtonSpeed.h"
#include "ui/UpgradeView.h"

namespace {

using namespace KivGF;
using BoostUiTest::BoostUi;

// GoogleTest builds a new fixture for each test, so the panel is placed anew every time. SetUp
// does not show it: a test that depends on the balance sets the gold first and then calls Show
// itself.
class UpgradePanel : public BoostUi {
protected:
    void SetUp() override {
        BoostUi::SetUp();
        panel = Place<UpgradeView>("UpgradeView");
        ASSERT_TRUE(panel);
        // The fatal check above guards this dereference. A fatal failure in SetUp also makes
        // GoogleTest skip the test body, so the tests may use the panel without checking it again.
        ASSERT_EQ(panel->Buttons().size(), 3u);
    }
    // The card is found by its component type, which cannot be deduced from the call, so the
    // caller names it, as in Card<UpgradeButtonSpeed>().
    template <class T>
    T& Card() {
        T* card = panel->GetComponentInChildren<T>(true);
        EXPECT_TRUE(card);
        return *card;
    }
    static std::string Text(const UpgradeButton& card) { return card.ButtonText()->text; }
    static std::string Level(const UpgradeButton& card) { return card.LevelText()->text; }
    // Past the frame in which the store's change notice is delivered.
    void Frame() { world.Frame(BoostUiTest::kFrame); }

    UpgradeView* panel = nullptr;
};

// The shown level is the stored one plus one: level 0 reads "Lv.1" and level 1 reads "Lv.2". No
// frame runs between the tap and the checks, so the card has to refresh within OnClick itself.
TEST_F(UpgradePanel, GoldExactlyThePriceBuysAndTheRefreshAfterItAsksForAVideo) {
    SetGold(50);
    panel->Show();
    UpgradeButton& speed = Card<UpgradeButtonSpeed>();
    EXPECT_TRUE(speed.GoldEnough()) << "gold 50, price 50";
    EXPECT_EQ(Text(speed), "50");
    EXPECT_EQ(Level(speed), "Lv.1") << "the level a purchase leads to";

    speed.OnClick();
    EXPECT_EQ(User().GetGold(), Decimal(0));
    EXPECT_EQ(User().Data().UISpeedLevel, 1);
    EXPECT_EQ(User().Data().LogicSpeedLevel, 1);
    EXPECT_FALSE(speed.GoldEnough()) << "the next level costs 80";
    EXPECT_EQ(Text(speed), "Free");
    EXPECT_EQ(Level(speed), "Lv.2");
    EXPECT_EQ(videos->requested, 0) << "paid with gold";
    EXPECT_EQ(UISounds(), std::vector<std::string>{"Buy.wav"});
}

// All three cards cost 50 at level 0, so 60 gold turns every card to its price, and taking 20
// leaves 40, which turns them all back.
TEST_F(UpgradePanel, GoldGainedOrSpentElsewhereSwitchesTheCardsWithoutATap) {
    SetGold(0);
    panel->Show();
    for (const auto& card : panel->Buttons()) EXPECT_FALSE(card->GoldEnough());

    User().AddGold(Decimal(60));  // a sale while the hole stands in the zone
    EXPECT_EQ(Text(Card<UpgradeButtonScale>()), "Free") << "the store tells the panel next frame";
    Frame();
    for (const auto& card : panel->Buttons()) {
        EXPECT_TRUE(card->GoldEnough());
        EXPECT_EQ(Text(*card.Get()), "50");
    }

    User().TakeGold(Decimal(20));
    Frame();
    for (const auto& card : panel->Buttons()) EXPECT_FALSE(card->GoldEnough()) << "40 left";
}

// The card still holds the gold mode it took at 50, because no frame passes after the gold is
// spent. OnClick therefore has to check the balance itself: 49 does not cover 50.
TEST_F(UpgradePanel, GoldGoneBeforeTheTapShowsNoGoldAndChangesNothing) {
    SetGold(50);
    panel->Show();
    UpgradeButton& capacity = Card<UpgradeButtonCapacity>();
    ASSERT_TRUE(capacity.GoldEnough());
    User().TakeGold(Decimal(1));  // spent in the same frame, before the card hears of it
    capacity.OnClick();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough gold"});
    EXPECT_EQ(User().GetGold(), Decimal(49));
    EXPECT_EQ(User().Data().UICapacityLevel, 0);
    EXPECT_EQ(videos->requested, 0) << "a card in gold mode never falls back to a video by itself";
}

// With no gold the card is in video mode, so the tap goes to the video path. The count staying at
// 0 shows that readiness is checked before a video is requested.
TEST_F(UpgradePanel, NoVideoReadyShowsNoVideoAndChangesNothing) {
    SetGold(0);
    videos->ready = false;
    panel->Show();
    Card<UpgradeButtonScale>().OnClick();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"No video"});
    EXPECT_EQ(videos->requested, 0);
    EXPECT_EQ(User().Data().UIScaleLevel, 0);
}

// The pointers to members let one test body read the counters of whichever card the case names.
struct CardCase {
    const char* name;
    int UserData::*ui;
    int UserData::*logic;
    const char* chime;
};

class VideoUpgrade : public UpgradePanel, public ::testing::WithParamInterface<CardCase> {
protected:
    // Turns the case's run-time name into the compile-time type that Card needs. A name other than
    // "Speed" or "Scale" gives the capacity card.
    UpgradeButton& TheCard() {
        const std::string name = GetParam().name;
        if (name == "Speed") return Card<UpgradeButtonSpeed>();
        if (name == "Scale") return Card<UpgradeButtonScale>();
        return Card<UpgradeButtonCapacity>();
    }
};

TEST_P(VideoUpgrade, AVideoToTheEndRaisesOnlyItsOwnUpgradeOnceAndAnEarlyCloseNothing) {
    const CardCase& c = GetParam();
    SetGold(10);
    panel->Show();
    UpgradeButton& card = TheCard();
    ASSERT_FALSE(card.GoldEnough());

    card.OnClick();
    ASSERT_TRUE(videos->Playing());
    // Closing with 1 counts as stopped early and grants nothing; the 0 below counts as watched to
    // the end.
    videos->Close(1);  // closed early
    EXPECT_EQ(User().Data().*c.ui, 0);
    EXPECT_EQ(Text(card), "Free") << "still a video until the gold suffices";

    card.OnClick();
    card.OnClick();  // again before the video shows
    videos->Close(0);
    const UserData& data = User().Data();
    EXPECT_EQ(data.*c.ui, 1);
    EXPECT_EQ(data.*c.logic, 1);
    // The card's own counter is already known to be 1, so a sum of 1 leaves nothing for the other
    // two.
    EXPECT_EQ(data.UISpeedLevel + data.UIScaleLevel + data.UICapacityLevel, 1) << "no other upgrade moved";
    EXPECT_EQ(User().GetGold(), Decimal(10)) << "a video costs no gold";
    EXPECT_EQ(Level(card), "Lv.2");
    EXPECT_EQ(UISounds(), std::vector<std::string>{c.chime});
    // Three taps make two requests: one for the video closed early and one for the second, whose
    // repeated tap is ignored while the card waits.
    EXPECT_EQ(videos->requested, 2) << "one for each video the card waited for";
}

INSTANTIATE_TEST_SUITE_P(
    Cards, VideoUpgrade,
    ::testing::Values(CardCase{"Speed", &UserData::UISpeedLevel, &UserData::LogicSpeedLevel, "Buy.wav"},
                      CardCase{"Scale", &UserData::UIScaleLevel, &UserData::LogicScaleLevel, "Grow.wav"},
                      CardCase{"Capacity", &UserData::UICapacityLevel, &UserData::LogicCapacityLevel,
                               "Buy.wav"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UpgradePanel, PricesFollowTheLevelPlayedAndTheShownLevelTheWholeGame) {
    // Two speed levels bought in an earlier level (the shown count), none yet in this one.
    User().AddSpeed();
    User().AddSpeed();
    // The reset clears the count that sets the price but keeps the shown one, so the card reads
    // "Lv.3" while its price is that of a first purchase in this level.
    User().SetLogicLevelId(1);
    User().ResetLogicLevel();
    SetGold(1250);
    panel->Show();
    UpgradeButton& speed = Card<UpgradeButtonSpeed>();
    EXPECT_EQ(Level(speed), "Lv.3");
    EXPECT_EQ(Text(speed), "1.3K") << "50 times 25 in the second level, in short form";
    // The balance is compared with the exact price of 1250. The rounded label would stand for
    // 1300, which this gold would not cover.
    EXPECT_TRUE(speed.GoldEnough());
}

TEST_F(UpgradePanel, HidingBeforeEverShownLeavesItTransparentAndShowingFadesInFromTransparent) {
    Engine::CanvasGroup* group = panel->CanvasGroup();
    ASSERT_TRUE(group);
    // Starting from opaque makes the 0 checked below the work of Hide, not of the template's own
    // value.
    group->SetAlpha(1);  // whatever the template says
    panel->Hide(true);
    EXPECT_EQ(group->alpha(), 0.f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    Seconds(0.6);
    EXPECT_EQ(group->alpha(), 0.f) << "a hide never fades back in";

    panel->Show();
    EXPECT_TRUE(group->interactable && group->blocksRaycasts);
    Seconds(0.25);
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 0.8f);
    // Together with the 0.25 seconds above this makes 0.55, by which time the fade must be
    // complete.
    Seconds(0.3);
    EXPECT_EQ(group->alpha(), 1.f);

    panel->Hide(true);
    EXPECT_EQ(group->alpha(), 0.f) << "at once";
    panel->Show();
    world.Frame(BoostUiTest::kFrame);
    EXPECT_LT(group->alpha(), 0.1f) << "every show starts from transparent";
    // This hide comes one frame into a fade. Unless it stops that fade, the alpha would climb
    // again during the wait, which is longer than a whole fade.
    panel->Hide(false);
    Seconds(0.6);
    EXPECT_EQ(group->alpha(), 0.f);
}

// Tap is aimed at the card's game object where other tests call OnClick directly, so the panel's
// hidden state can stop it. The 100 gold would cover the purchase, which leaves hiding as the
// reason nothing is bought.
TEST_F(UpgradePanel, AHiddenPanelTakesNoTapsAndAShownOneBuysOnATap) {
    SetGold(100);
    panel->Hide(false);
    Frame();
    Engine::GameObject& speed = Card<UpgradeButtonSpeed>().gameObject();
    Tap(speed);
    EXPECT_EQ(User().Data().UISpeedLevel, 0) << "hidden";

    panel->Show();
    Seconds(0.5);
    Tap(speed);
    EXPECT_EQ(User().Data().UISpeedLevel, 1);
    EXPECT_EQ(User().GetGold(), Decimal(50));
}

}  // namespace
