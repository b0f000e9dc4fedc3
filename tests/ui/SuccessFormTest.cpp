// The success form on the shipped game: it comes up once the bridge has carried the hole over, names the
// level just finished, and its one button goes on into the next level, where the home form counts on
// from an empty bar.
#include "gameplay/LevelReader.h"
#include "gameplay/UserComponent.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UIText.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/SuccessForm.h"

namespace {

using namespace KivGF;
using S = GameFsmState;
using ScreensTest::kClick;
using ScreensTest::kFrame;
using ScreensTest::kLane;
using ScreensTest::Screens;
using ScreensTest::State;

class Success : public Screens {
protected:
    std::string Text(UIFormId form, const std::string& path) {
        auto* text = run->Part<Engine::UIText>(form, path);
        return text ? text->text : "(none)";
    }
};

TEST_F(Success, ContinueTakesThePlayerFromTheFinishedLevelIntoTheNextByTaps) {
    run->input->FingerDown(0, kLane);
    run->world.Frames(3, kFrame);
    run->input->FingerUp(0);
    ASSERT_TRUE(run->RunUntil(S::GameFsmStatePlaying));
    LevelReader::Instance()->CollectPercentEvent.Invoke(0.95f);  // the level's bar nearly full
    Game::Instance()->CollectNextEnough();                       // and the hole took a next item
    ASSERT_TRUE(run->RunUntilOpen(UIFormId::SuccessForm, 600));
    EXPECT_EQ(Text(UIFormId::SuccessForm, "Level"), "Level 1") << "the level just finished";
    EXPECT_EQ(Framework::GameEntry::GetComponent<UserComponent>().GetUILevelId(), 2);

    run->sound->Clear();
    ASSERT_TRUE(run->Tap(UIFormId::SuccessForm, "ButtonContinue"));
    if (run->ScreenPoint(UIFormId::SuccessForm, "ButtonContinue"))
        run->Tap(UIFormId::SuccessForm, "ButtonContinue");  // a second tap before the forms close
    EXPECT_EQ(run->UISounds(), std::vector<std::string>{kClick}) << "one continue";

    ASSERT_TRUE(run->RunUntil(S::GameFsmStateReadyGo));
    EXPECT_EQ(Game::Instance()->CurrentLevelName, "Level2");
    EXPECT_FALSE(run->Form(UIFormId::SuccessForm));
    ASSERT_TRUE(run->RunUntilOpen(UIFormId::HomeForm));
    EXPECT_EQ(Text(UIFormId::HomeForm, "TopBar/LevelProgress/Title"), "Level 2");
    EXPECT_EQ(Text(UIFormId::HomeForm, "TopBar/LevelProgress/Next/Number"), "3");
    EXPECT_EQ(run->Part<Engine::Image>(UIFormId::HomeForm, "TopBar/LevelProgress/Track/Fill")->fillAmount(),
              0.f)
        << "the new level's bar starts empty, not where the last one ended";

    run->input->FingerDown(0, kLane);
    run->world.Frames(3, kFrame);
    EXPECT_EQ(State(), S::GameFsmStatePlaying) << "the next level starts on a touch as the first did";
}

}  // namespace
