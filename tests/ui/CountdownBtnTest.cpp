// The boost countdown buttons on their shipped templates: the "mm:ss" text, a second grant ending the
// boost twice its length after the first and a third changing nothing, the boost of each kind on for
// its time and off after it, the tap path granting only on a video watched to the end, no tap while
// counting, and the countdown standing still while the game's time does.
#include <gtest/gtest.h>

#include <functional>

#include "controller/Game.h"
#include "gameplay/UpgradeLevelChangedEvent.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "tests/ui/BoostUiFixture.h"
#include "ui/CountdownBtn.h"
#include "ui/CountdownBtnCapacity.h"
#include "ui/CountdownBtnScale.h"
#include "ui/CountdownBtnSell.h"

namespace {

using namespace KivGF;
using BoostUiTest::BoostUi;

// 125 is 2 * 60 + 5, hence "02:05". Minutes do not roll over into hours, so 3600 gives "60:00",
// and a negative rest reads as zero.
TEST(CountdownText, MinutesAndSecondsOfTwoDigitsEach) {
    const std::pair<int, const char*> cases[] = {{125, "02:05"},  {30, "00:30"}, {0, "00:00"},
                                                 {59, "00:59"},   {60, "01:00"}, {300, "05:00"},
                                                 {3600, "60:00"}, {-2, "00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(CountdownBtn::FormatSeconds(seconds), text) << seconds;
}

class Countdown : public BoostUi {
protected:
    static Game& game() { return *Game::Instance(); }
    static std::string Text(const CountdownBtn& b) { return b.CountdownText()->text; }
    // The label's place relative to its parent: zero while it rests behind the button, the
    // designed position while it is out.
    static glm::vec3 Label(const CountdownBtn& b) { return b.CountdownRect()->transform().localPosition(); }
};

// The first grant, at 0 s, sets the end to 30 s. The second, at 10 s, moves it to 60 s, leaving
// 50. The third, at 20 s, leaves it at 60 s, so 40 remain.
TEST_F(Countdown, ASecondGrantEndsTheBoostTwiceItsLengthAfterTheFirstAndAThirdChangesNothing) {
    auto* button = Place<CountdownBtnCapacity>("CountdownBtnCapacity");
    ASSERT_TRUE(button);
    // Opened before the first grant so that its event is counted too.
    FrameworkTest::EventLog<UpgradeLevelChangedEvent> upgrades;
    button->ShowCountdown(true);
    EXPECT_TRUE(game().CapacityNoLimit);
    EXPECT_EQ(Text(*button), "00:30");
    Seconds(10, 0.05);
    EXPECT_EQ(Text(*button), "00:20");

    button->ShowCountdown(true);
    EXPECT_EQ(Text(*button), "00:50") << "60 s from the first grant";
    Seconds(10, 0.05);
    button->ShowCountdown(true);
    EXPECT_EQ(Text(*button), "00:40") << "the third grant moves the end no further";

    // 20 s have passed, so this reaches 59.9 s, just short of the end; the next 0.15 s go just
    // past it.
    Seconds(39.9, 0.05);
    EXPECT_TRUE(game().CapacityNoLimit) << "59.9 s after the first grant";
    EXPECT_TRUE(button->Counting());
    Seconds(0.15, 0.05);
    EXPECT_FALSE(game().CapacityNoLimit) << "ended 60 s after the first grant";
    EXPECT_FALSE(button->Counting());
    EXPECT_EQ(Text(*button), "00:00");
    EXPECT_TRUE(button->Button()->interactable);
    // One more frame, so that an event raised in the last step is in the log before the count.
    world.Frame(BoostUiTest::kFrame);
    size_t capacityEvents = 0;
    // The comparison adds 1 for a capacity event and 0 for another type. Even the third grant,
    // which does not move the end, sends one.
    for (const auto& e : upgrades.events) capacityEvents += e.UpgradeType == UpgradeType::Capacity;
    EXPECT_EQ(capacityEvents, 4u) << "three starts and the end tell the hole to look at its capacity";
}

struct KindCase {
    const char* name;
    int seconds;
    // A function, not a value, since the boost has to be read several times while the test runs.
    std::function<bool()> boosted;
};

class BoostKind : public Countdown, public ::testing::WithParamInterface<KindCase> {
protected:
    // A name other than "Capacity" or "Scale" gets the sell button, so a new kind needs a branch
    // here as well as a KindCase.
    CountdownBtn* PlaceKind() {
        const std::string name = GetParam().name;
        if (name == "Capacity") return Place<CountdownBtnCapacity>("CountdownBtnCapacity");
        if (name == "Scale") return Place<CountdownBtnScale>("CountdownBtnScale");
        return Place<CountdownBtnSell>("CountdownBtnSell");
    }
};

TEST_P(BoostKind, RunsItsBoostForItsTimeWithTheLabelOutThenRestsAgain) {
    const KindCase& c = GetParam();
    CountdownBtn* button = PlaceKind();
    ASSERT_TRUE(button);
    const glm::vec3 designed = button->DesignedCountdownPosition();
    // Were the designed place zero, out and behind would be the same point and the label checks
    // would prove nothing.
    ASSERT_NE(designed, glm::vec3(0.f)) << "the template places the label off the button";
    EXPECT_EQ(Label(*button), glm::vec3(0.f)) << "idle: behind the button";
    EXPECT_EQ(Text(*button), "00:00");
    EXPECT_FALSE(c.boosted());

    button->ShowCountdown(true);
    EXPECT_TRUE(c.boosted());
    EXPECT_EQ(Text(*button), CountdownBtn::FormatSeconds(c.seconds));
    // Half a second lets the label finish its way out before its place is compared.
    Seconds(0.5);
    EXPECT_NEAR(glm::distance(Label(*button), designed), 0.f, 0.01f) << "out where the template put it";
    EXPECT_FALSE(button->Button()->interactable);

    // With the 0.5 s above this comes to 0.1 s before the end: 29.9 s of 30, or 299.9 s of 300.
    // The 0.2 s that follow cross it.
    Seconds(c.seconds - 0.6, 0.1);
    EXPECT_TRUE(c.boosted());
    Seconds(0.2, 0.05);
    EXPECT_FALSE(c.boosted());
    EXPECT_TRUE(button->CountdownEnded());
    Seconds(0.5);
    EXPECT_NEAR(glm::length(Label(*button)), 0.f, 0.01f) << "back behind the button";
    EXPECT_TRUE(button->Button()->interactable);
}

// The lambdas are called inside the running test; reading the game directly in Values would happen
// while the tests are being registered. 1.5 is exact in binary, so it can be compared with ==.
// Each name becomes part of a test name and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BoostKind,
    ::testing::Values(KindCase{"Capacity", 30, [] { return Game::Instance()->CapacityNoLimit; }},
                      KindCase{"Scale", 30, [] { return Game::Instance()->ScaleIncrease() == 1.5f; }},
                      KindCase{"Sell", 300,
                               [] { return Game::Instance()->SellIncrease.ToString() == "0.2"; }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Countdown, TheTapPathGrantsOnlyOnAVideoWatchedToTheEndAndTakesNoTapWhileCounting) {
    auto* button = Place<CountdownBtnScale>("CountdownBtnScale");
    ASSERT_TRUE(button);
    Tap(button->gameObject());
    ASSERT_TRUE(videos->Playing());
    EXPECT_FALSE(button->Button()->interactable) << "shut while the video plays";
    // Close(1) ends the video early and Close(0), used below, ends it watched through. Only the
    // second grants.
    videos->Close(1);
    EXPECT_FALSE(button->Counting()) << "closed early: no boost";
    EXPECT_EQ(game().ScaleIncrease(), 1.f);
    EXPECT_TRUE(button->Button()->interactable);

    Tap(button->gameObject());
    videos->Close(0);
    EXPECT_TRUE(button->Counting());
    EXPECT_EQ(game().ScaleIncrease(), 1.5f);
    Seconds(5);
    Tap(button->gameObject());
    // Called directly, past the shut button that stops the tap above, so OnClick itself has to
    // refuse while counting. requested stays at 2, one for each of the first two taps.
    button->OnClick();
    EXPECT_EQ(videos->requested, 2) << "no video while counting";
    EXPECT_EQ(Text(*button), "00:25");
}

TEST_F(Countdown, NoVideoReadyShowsTheToastAndTheButtonStaysIdle) {
    auto* button = Place<CountdownBtnCapacity>("CountdownBtnCapacity");
    ASSERT_TRUE(button);
    // With no video to play, the click has to end at once in the toast and must not leave the
    // button shut, as no close would come to open it.
    videos->ready = false;
    button->OnClick();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"No video"});
    EXPECT_TRUE(button->Button()->interactable);
    EXPECT_FALSE(button->Counting());
    EXPECT_FALSE(game().CapacityNoLimit);
}

TEST_F(Countdown, ABoostGrantedWhileTheButtonsOwnVideoPlaysKeepsTheButtonShut) {
    auto* button = Place<CountdownBtnCapacity>("CountdownBtnCapacity");
    ASSERT_TRUE(button);
    button->OnClick();
    // The grant arrives between the video's start and its early close. That close normally makes
    // the button usable again, but here a countdown is running and has to keep it shut.
    button->ShowCountdown(true);  // the dialog's grant, through the home form
    videos->Close(1);
    EXPECT_TRUE(button->Counting());
    EXPECT_FALSE(button->Button()->interactable);
}

TEST_F(Countdown, TheCountdownStandsStillWhileTheGameTimeDoes) {
    auto* button = Place<CountdownBtnScale>("CountdownBtnScale");
    ASSERT_TRUE(button);
    button->ShowCountdown(true);
    Seconds(10, 0.05);
    Engine::Time::SetTimeScale(0);
    // 60 s is far more than the 20 s left, so a countdown that ignored the time scale would have
    // ended here.
    Seconds(60, 0.1);
    EXPECT_EQ(Text(*button), "00:20");
    EXPECT_TRUE(button->Counting());
    // Time has to run again for the remaining 20 s to pass; the extra 0.1 s carries it over the
    // end.
    Engine::Time::SetTimeScale(1);
    Seconds(20.1, 0.05);
    EXPECT_FALSE(button->Counting());
}

}  // namespace
