// The home form on the shipped game: what the first touch does, the boost items' offers, the top bar's
// level progress and gold counter, and the steering guide.
#include <cmath>

#include "gameplay/Collection.h"
#include "gameplay/EntityExtension.h"
#include "gameplay/Joystick.h"
#include "gameplay/LevelReader.h"
#include "gameplay/MoverEntity.h"
#include "gameplay/UserComponent.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UIText.h"
#include "platform/touch/Fingers.h"
#include "platform/tween/Tween.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/CountdownBtnCapacity.h"
#include "ui/HomeForm.h"
#include "ui/IncreaseDialog.h"
#include "ui/JoystickControlGuideView.h"

namespace {

using namespace KivGF;
using S = GameFsmState;
using ScreensTest::kFrame;
using ScreensTest::kLane;
using ScreensTest::Screens;
using ScreensTest::State;

// The accessors look the form up at every call, so after Reopen they give the form that is open
// now. A reference kept from before a Reopen may be stale.
class HomeScreen : public Screens {
protected:
    HomeForm& home() { return *run->Form<HomeForm>(UIFormId::HomeForm); }
    Engine::GameObject& guide() { return home().GuideView()->gameObject(); }
    // The argument includes switched-off objects in the search, so the stick is found whether or
    // not it is showing.
    Joystick& joystick() { return *home().GetComponentInChildren<Joystick>(true); }
    UserComponent& user() { return Framework::GameEntry::GetComponent<UserComponent>(); }
    Engine::GameObject& board() { return *run->Part(UIFormId::HomeForm, "TopBar/MoneyBoard"); }
    std::string Text(const std::string& path) {
        return run->Part<Engine::UIText>(UIFormId::HomeForm, path)->text;
    }
    float Fill() {
        return run->Part<Engine::Image>(UIFormId::HomeForm, "TopBar/LevelProgress/Track/Fill")->fillAmount();
    }
    // Closing and opening both take frames, so each is waited for; the new form is asked for only
    // once the old one is gone.
    void Reopen() {
        auto& ui = Framework::GameEntry::UI();
        ui.CloseUIForm(home());
        ASSERT_TRUE(run->RunUntilClosed(UIFormId::HomeForm));
        UIExtension::OpenUIForm(ui, UIFormId::HomeForm);
        ASSERT_TRUE(run->RunUntilOpen(UIFormId::HomeForm));
    }
};

// ===================================================================================================
// [SECTION] the first touch
// ===================================================================================================

TEST_F(HomeScreen, TouchesOnButtonsLeaveTheLevelWaitingAndOneOnTheLaneStartsIt) {
    ASSERT_TRUE(guide().activeSelf());
    EXPECT_FALSE(joystick().Active());

    run->Tap(UIFormId::HomeForm, "TopBar/MoneyBoard");
    ASSERT_TRUE(run->Tap(UIFormId::HomeForm, "TopBar/SettingBtn"));
    ASSERT_TRUE(run->RunUntilOpen(UIFormId::SettingForm));
    run->Tap(UIFormId::SettingForm, "Card/Close");
    ASSERT_TRUE(run->RunUntilClosed(UIFormId::SettingForm));
    // Half a second more, so that a start set off late by one of the taps would show as well.
    run->world.Frames(30, kFrame);
    EXPECT_EQ(State(), S::GameFsmStateReadyGo) << "a tap on a button is no start";
    EXPECT_TRUE(guide().activeSelf()) << "the guide stays until the player steers";

    // The finger stays down through the checks below, so the stick is seen while it is held.
    run->input->FingerDown(0, kLane);
    run->world.Frames(3, kFrame);
    EXPECT_EQ(State(), S::GameFsmStatePlaying);
    EXPECT_TRUE(joystick().Active());
    EXPECT_TRUE(joystick().Background()->gameObject().activeSelf()) << "the first touch shows the stick";
    EXPECT_FALSE(guide().activeSelf());
}

// Every open subscribes what the close takes out, so however often the form comes back it hears a touch
// once.
TEST_F(HomeScreen, AReopenedFormListensOnceAndShowsItsGuideAgain) {
    // Counted with the form opened once. If a close left its listener behind, three reopens would
    // raise the count by three.
    const size_t listeners = Touch::Fingers::OnFingerDown().Count();
    for (int i = 0; i < 3; ++i) Reopen();
    EXPECT_EQ(Touch::Fingers::OnFingerDown().Count(), listeners);

    run->input->FingerDown(0, kLane);
    run->world.Frames(3, kFrame);
    EXPECT_EQ(State(), S::GameFsmStatePlaying);
    // Lifted before the reopen, so that the new form does not come up under a finger still held
    // down.
    run->input->FingerUp(0);
    run->world.Frame(kFrame);

    // The level is already being played here, so the guide and the waiting stick depend on the
    // open and not on the game's state.
    Reopen();
    EXPECT_TRUE(guide().activeSelf()) << "every open shows the guide";
    EXPECT_FALSE(joystick().Active()) << "and waits for the touch again";
}

// ===================================================================================================
// [SECTION] boost items
// ===================================================================================================

TEST_F(HomeScreen, ABoostItemIsFreeOnTheFirstLevelsByVideoLaterAndAReopenedFormGrantsOneCountdown) {
    // The reopens come first so that leftover listeners would show. A second grant of the same
    // item would put the end at 60 s, twice the length, instead of the 30 checked below.
    for (int i = 0; i < 3; ++i) Reopen();
    run->input->FingerDown(0, kLane);
    run->world.Frames(3, kFrame);
    run->input->FingerUp(0);
    run->world.Frame(kFrame);
    ASSERT_EQ(State(), S::GameFsmStatePlaying);
    // Both references are taken after the last Reopen, so they belong to the form that stays open.
    IncreaseDialog& dialog = *home().BoostDialog();
    CountdownBtnCapacity& button = *home().CapacityButton();
    // An item dropped under the hole: the hole steps on it as it lands.
    auto stepOnAnItem = [&] {
        // The item is placed at the hole's own position, so the test needs no steering to reach
        // it.
        EntityExtension::ShowIncreaseEntity(UpgradeType::Capacity,
                                            Game::Instance()->Mover->transform().position());
        // Waits up to 120 frames, 2 s, for the offer and stops as soon as it is there. The 40
        // frames after it bring the dialog to rest, so the tap below lands on the button and not
        // where it was passing.
        for (int i = 0; i < 120 && !dialog.Offering(); ++i) run->world.Frame(kFrame);
        ASSERT_TRUE(dialog.Offering()) << "the dialog comes up";
        run->world.Frames(40, kFrame);  // slid up
    };

    // Guards the free half of the test: ids 0 and 1 are free, and id 2, the third level shown,
    // asks for a video.
    ASSERT_LT(user().GetUILevelId(), 2);
    stepOnAnItem();
    EXPECT_TRUE(dialog.Free());
    EXPECT_EQ(dialog.ButtonTitle()->text, "Claim free");
    // A touch at the button's place on screen, so the grant goes the player's way: from the dialog
    // through the form to the countdown button.
    run->TapAt(run->ScreenPointOf(*dialog.Confirm()));
    EXPECT_TRUE(button.Counting());
    EXPECT_EQ(button.EndSecond(), 30) << "one grant after three reopens: one countdown of 30 s";

    while (user().GetUILevelId() < 2) user().AddLevelId();
    // The first countdown is still running, and the dialog offers a boost all the same. This offer
    // is only read, not confirmed, so no video is asked for.
    stepOnAnItem();
    EXPECT_FALSE(dialog.Free()) << "from the third level shown on, a video";
    EXPECT_EQ(dialog.ButtonTitle()->text, "Watch video");
}

// ===================================================================================================
// [SECTION] the top bar
// ===================================================================================================

TEST_F(HomeScreen, LevelBarShowsTheShareCollectedAndTheLevelNumbers) {
    EXPECT_EQ(Text("TopBar/LevelProgress/Title"), "Level 1");
    EXPECT_EQ(Text("TopBar/LevelProgress/Next/Number"), "2");
    EXPECT_EQ(Fill(), 0.f);

    LevelReader& reader = *LevelReader::Instance();
    struct Case {
        float share, shown;
    };
    // A level without collections reports NaN; the bar stays empty rather than drawing nonsense.
    for (const Case c : {Case{0.25f, 0.25f}, Case{NAN, 0.f}, Case{1.5f, 1.f}, Case{-0.2f, 0.f}}) {
        // The event is raised by hand, as shares such as NaN or 1.5 are hard to reach by playing.
        // The bar has to bring them into 0 to 1: 1.5 shows as 1 and -0.2 as 0.
        reader.CollectPercentEvent.Invoke(c.share);
        EXPECT_EQ(Fill(), c.shown) << c.share;
    }

    // A swallowed collection moves the bar by the reader's own count.
    reader.CollectPercentEvent.Invoke(0.f);
    std::vector<Collection*> all;
    // The false leaves out switched-off objects, so the one swallowed below is an active
    // collection of the current level.
    reader.CurrentLevel()->gameObject().GetComponentsInChildren(all, false);
    ASSERT_FALSE(all.empty());
    reader.SubCollection(*all.front());
    EXPECT_FLOAT_EQ(Fill(), reader.CollectedPercent());
    // The bar was set to 0 just before, so a fill above 0 can only come from the one collection
    // taken.
    EXPECT_GT(Fill(), 0.f);

    // Fetched before the close, because Fill() looks the bar up through the open form.
    Engine::Image* bar = run->Part<Engine::Image>(UIFormId::HomeForm, "TopBar/LevelProgress/Track/Fill");
    Framework::GameEntry::UI().CloseUIForm(home());
    // No frame runs between the close and this event, so the form has to drop its listener within
    // the close call itself.
    reader.CollectPercentEvent.Invoke(0.75f);
    EXPECT_NE(bar->fillAmount(), 0.75f) << "a closed form no longer listens";
}

TEST_F(HomeScreen, GoldBoardPunchesOnlyWhenTheAmountChanges) {
    Engine::Transform& t = board().transform();
    EXPECT_EQ(Text("TopBar/MoneyBoard/Count"), "0");

    user().Save(true);  // the record rewritten, the gold as it was
    run->world.Frames(2, kFrame);
    // The save may refresh the board, but with the amount unchanged no punch may be started.
    EXPECT_EQ(Tween::TweenCount(&t), 0);

    user().AddGold(Decimal(1500));
    run->world.Frames(2, kFrame);
    EXPECT_EQ(Text("TopBar/MoneyBoard/Count"), "1.5K");
    EXPECT_EQ(Tween::TweenCount(&t), 1);
    // Half a second lets the first punch finish before the next amount arrives. The gold then goes
    // from 1500 to 10000, which reads "10K".
    run->world.Frames(30, kFrame);
    user().AddGold(Decimal(8500));
    run->world.Frames(2, kFrame);
    EXPECT_EQ(Text("TopBar/MoneyBoard/Count"), "10K");
    EXPECT_EQ(Tween::TweenCount(&t), 1) << "one kept punch, played again";
    run->world.Frames(30, kFrame);
    EXPECT_NEAR(t.localScale().x, 1.f, 1e-4f) << "back to its size after the punch";
}

// Four taps, a switch off and on, then four more make eight, but the count began again in between.
// The ninth is the fifth since the switch and pays the million. Paying also clears the count, so
// five further taps pay once more.
TEST_F(HomeScreen, FiveTapsOnTheGoldBoardAddAMillionCountingAfreshOnEverySwitchOn) {
    auto tap = [&](int times) {
        for (int i = 0; i < times; ++i) run->Tap(UIFormId::HomeForm, "TopBar/MoneyBoard");
    };
    tap(4);
    board().SetActive(false);
    board().SetActive(true);
    tap(4);
    EXPECT_EQ(user().GetGold(), Decimal(0)) << "eight taps, but never five since the switch on";
    tap(1);
    EXPECT_EQ(user().GetGold(), Decimal(1000000));
    tap(5);
    EXPECT_EQ(user().GetGold(), Decimal(2000000));
    EXPECT_EQ(State(), S::GameFsmStateReadyGo) << "taps on the board never start the level";
}

// ===================================================================================================
// [SECTION] the steering guide
// ===================================================================================================

TEST_F(HomeScreen, GuideFingerTracesAFigureOfEightInsideItsArea) {
    JoystickControlGuideView& view = *home().GuideView();
    // The furthest the finger may go from the centre on each axis: an area of 400 by 200 with a
    // share of 0.5 allows 100 and 50.
    const glm::vec2 half = view._slidRect->rect().size * 0.5f * view._offsetOfPercentage;
    glm::vec2 reach(0.f);
    for (int i = 0; i < 120; ++i) {  // 2 s: one horizontal swing, two vertical ones
        run->world.Frame(kFrame);
        const glm::vec2 at = view._finger->anchoredPosition();
        EXPECT_EQ(at, view.cachedAnchoredPosition);
        // The small slack allows for rounding. ASSERT stops the test at the first frame outside
        // the area rather than reporting each one after it.
        ASSERT_LE(std::abs(at.x), half.x + 1e-3f);
        ASSERT_LE(std::abs(at.y), half.y + 1e-3f);
        // Keeps the largest distance on each axis separately, since the finger need not reach both
        // at the same moment.
        reach = glm::max(reach, glm::abs(at));
    }
    // The lower bound fails a finger that stays near the centre, which the limits above would
    // pass. It is 95 percent because whole frames may step over the exact peak of the swing.
    EXPECT_GT(reach.x, half.x * 0.95f);
    EXPECT_GT(reach.y, half.y * 0.95f);
}

}  // namespace
