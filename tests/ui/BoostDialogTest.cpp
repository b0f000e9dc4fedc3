// The boost dialog on its shipped template: what it offers for each boost, free or by video, the
// grant on every end of the dialog's video, the toast when no video is ready, one answer per offer,
// and the slide between off screen and on screen.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/ui/RectTransform.h"
#include "tests/ui/BoostUiFixture.h"
#include "ui/IncreaseDialog.h"

namespace {

using namespace KivGF;
using BoostUiTest::BoostUi;

// Places the dialog in the fixture's world and records its answers: accepted offers go to granted,
// declined ones to closed. Each test shows an offer, acts on it and compares the two lists, the
// videos requested and the dialog's height.
class BoostDialog : public BoostUi {
protected:
    void SetUp() override {
        // Must run first: it makes the canvas on which Place puts the dialog, and the texts that
        // the dialog shows.
        BoostUi::SetUp();
        dialog = Place<IncreaseDialog>("IncreaseDialog");
        ASSERT_TRUE(dialog);
        dialog->IncreasedEvent.Add([this](UpgradeType t) { granted.push_back(t); });
        dialog->CloseEvent.Add([this](UpgradeType t) { closed.push_back(t); });
    }
    float Y() const { return dialog->GetComponent<Engine::RectTransform>()->anchoredPosition().y; }
    // The dialog's lowest and highest canvas unit on the 1920-high screen.
    glm::vec2 Span() const {
        // Corner 0 is a lower corner and corner 1 an upper one, so x of the result is the lowest
        // edge and y the highest.
        const auto corners = dialog->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        return {corners[0].y, corners[1].y};
    }

    // Belongs to its game object in the world, not to the test.
    IncreaseDialog* dialog = nullptr;
    std::vector<UpgradeType> granted, closed;
};

TEST_F(BoostDialog, OffersEachBoostWithItsTitleIconAndTheButtonOfItsPrice) {
    dialog->Show(UpgradeType::Capacity, true);
    EXPECT_EQ(dialog->Title()->text, "Bottomless");
    EXPECT_EQ(dialog->ButtonTitle()->text, "Claim");
    EXPECT_EQ(dialog->Icon()->sprite, "Assets/GameMain/UI/Sprites/BoostCapacity.png");

    dialog->Show(UpgradeType::Scale, false);
    EXPECT_EQ(dialog->Title()->text, "Giant");
    EXPECT_EQ(dialog->ButtonTitle()->text, "Watch");
    EXPECT_EQ(dialog->Icon()->sprite, "Assets/GameMain/UI/Sprites/BoostScale.png");

    // Speed has no offer text or picture here, so only the button changes, from Watch to Claim.
    dialog->Show(UpgradeType::Speed, true);
    EXPECT_EQ(dialog->Title()->text, "Giant") << "no speed boost: title and icon stay";
    EXPECT_EQ(dialog->Icon()->sprite, "Assets/GameMain/UI/Sprites/BoostScale.png");
    EXPECT_EQ(dialog->ButtonTitle()->text, "Claim");
}

TEST_F(BoostDialog, SlidesFromOffScreenToOnScreenAndBack) {
    EXPECT_LE(Span().y, 0.f) << "down, the whole card is below the screen";
    dialog->Show(UpgradeType::Capacity, true);
    Seconds(0.5);
    // The slide must be over within half a second and end exactly on the shown height.
    EXPECT_EQ(Y(), dialog->ShownY());
    EXPECT_GE(Span().x, 150.f) << "clear of the banner";
    EXPECT_LE(Span().y, 1920.f - 180.f) << "clear of the top bar";
    dialog->Dismiss();
    Seconds(0.5);
    EXPECT_EQ(Y(), dialog->HiddenY());
    EXPECT_LE(Span().y, 0.f);
}

TEST_F(BoostDialog, AFreeBoostIsGrantedOnceHoweverOftenTheButtonIsTapped) {
    dialog->Show(UpgradeType::Scale, true);
    Seconds(0.5);
    dialog->OnConfirmClick();
    // The first tap has used up the offer, so neither this one nor the close button may add a
    // second answer.
    dialog->OnConfirmClick();  // a second tap while it slides down
    dialog->OnCloseClick();
    EXPECT_EQ(granted, std::vector<UpgradeType>{UpgradeType::Scale});
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(videos->requested, 0);
    Seconds(0.5);
    EXPECT_EQ(Y(), dialog->HiddenY());

    // Show opens a new offer and takes answers again, even before the dialog has finished sliding
    // up.
    dialog->Show(UpgradeType::Capacity, true);
    dialog->OnConfirmClick();
    EXPECT_EQ(granted.back(), UpgradeType::Capacity) << "the next offer takes its answer";
}

// The parameter is the code with which the video closes: 0 for watched to the end, 1 for closed
// early. Both must grant the boost.
class DialogVideo : public BoostDialog, public ::testing::WithParamInterface<int> {};

TEST_P(DialogVideo, AVideoOfferGrantsWhenTheVideoClosesWhateverItsEnd) {
    dialog->Show(UpgradeType::Capacity, false);
    Seconds(0.5);
    // Only requests the video; the grant waits for the close callback, so both lists are still
    // empty below.
    dialog->OnConfirmClick();
    ASSERT_TRUE(videos->Playing());
    dialog->OnConfirmClick();
    dialog->OnCloseClick();
    EXPECT_EQ(videos->requested, 1) << "taps while the video plays do nothing";
    EXPECT_TRUE(granted.empty() && closed.empty());
    videos->Close(GetParam());
    EXPECT_EQ(granted, std::vector<UpgradeType>{UpgradeType::Capacity});
    EXPECT_TRUE(closed.empty());
    Seconds(0.5);
    EXPECT_EQ(Y(), dialog->HiddenY());
}

// Gives the two runs readable names in place of their index.
INSTANTIATE_TEST_SUITE_P(Ends, DialogVideo, ::testing::Values(0, 1), [](const auto& param) {
    return std::string(param.param == 0 ? "WatchedToTheEnd" : "ClosedEarly");
});

TEST_F(BoostDialog, NoVideoReadyShowsTheToastAndTheDialogStaysUp) {
    videos->ready = false;
    dialog->Show(UpgradeType::Scale, false);
    Seconds(0.5);
    dialog->OnConfirmClick();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"No video"});
    EXPECT_TRUE(granted.empty() && closed.empty());
    Seconds(0.5);
    EXPECT_EQ(Y(), dialog->ShownY());
    // The refused tap did not use up the offer, so the same button works without another Show.
    videos->ready = true;
    dialog->OnConfirmClick();
    videos->Close(0);
    EXPECT_EQ(granted, std::vector<UpgradeType>{UpgradeType::Scale}) << "the offer still stands";
}

TEST_F(BoostDialog, TheCloseButtonTurnsTheOfferDownByTap) {
    dialog->Show(UpgradeType::Scale, true);
    Seconds(0.5);
    // Goes through touch input and the canvas instead of calling the handler, so it also checks
    // that the button is wired and can be hit. The dialog has to be on screen first, hence the
    // wait.
    Tap(dialog->Close()->gameObject());
    EXPECT_EQ(closed, std::vector<UpgradeType>{UpgradeType::Scale});
    EXPECT_TRUE(granted.empty());
    Seconds(0.5);
    EXPECT_EQ(Y(), dialog->HiddenY());

    dialog->Show(UpgradeType::Capacity, true);
    Seconds(0.5);
    // The offer is free, so the tap grants it at once, with no video to close.
    Tap(dialog->Confirm()->gameObject());
    EXPECT_EQ(granted, std::vector<UpgradeType>{UpgradeType::Capacity});
}

}  // namespace
