/*
 * Checks how raw touches become finger notifications, one world frame at a time. A test queues
 * touches on an input backend that it has handed to a World, runs a frame, and looks at which
 * down, update, up and inactive events reached the handlers and in what order. The handlers hang
 * on events reached through static functions of Fingers, so they are added once the test's World
 * exists. Most tests compare whole frames as lists of text lines, which makes a missing, extra or
 * misplaced notification fail alike.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/io/Text.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/touch/Fingers.h"

using Touch::Finger;
using Touch::Fingers;

namespace {

// Records every notification as "<kind> <index> <x>,<y>" (and the over-UI flag on downs).
class FingersTest : public ::testing::Test {
protected:
    Engine::World world;
    // Not owned: the world takes the backend over in the constructor, so this pointer is good only
    // while the world keeps that backend.
    Engine::ScriptedInput* input = nullptr;
    std::vector<std::string> heard;

    FingersTest() {
        auto owned = std::make_unique<Engine::ScriptedInput>();
        input = owned.get();
        world.SetInputBackend(std::move(owned));
        // Builds one handler per kind of event. The handler keeps the kind as a bare pointer,
        // which is fine for the string literals passed below, and the fixture's address, so it
        // must not be called after the fixture is gone.
        auto record = [this](const char* kind) {
            return [this, kind](const Finger& f) {
                std::string line = Engine::Text::Format("{0} {1} {2},{3}", kind, f.index, f.screenPosition.x,
                                                        f.screenPosition.y);
                if (std::string(kind) == "down" && f.startedOverGui) line += " overUI";
                heard.push_back(line);
            };
        };
        Fingers::OnFingerDown().Add(record("down"));
        Fingers::OnFingerUpdate().Add(record("update"));
        Fingers::OnFingerUp().Add(record("up"));
        Fingers::OnFingerInactive().Add(record("inactive"));
    }
    std::vector<std::string> Frame() {
        // Cleared first, so the result holds the lines of this frame alone and an empty list means
        // that nothing was sent.
        heard.clear();
        world.Frame(0.1);
        return heard;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(FingersTest, DownUpdatesAndUp) {
    input->FingerDown(0, {10, 20});
    // The frame of the down sends an update too, while the frame of the up, further below, sends
    // no update.
    EXPECT_EQ(Frame(), (Lines{"down 0 10,20", "update 0 10,20"}));
    input->FingerMove(0, {15, 20});
    EXPECT_EQ(Frame(), (Lines{"update 0 15,20"}));
    EXPECT_EQ(Frame(), (Lines{"update 0 15,20"}));  // held still: an update every frame
    input->FingerUp(0);
    EXPECT_EQ(Frame(), (Lines{"up 0 15,20"}));
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(FingersTest, TwoFingersDownsThenUpdatesThenUps) {
    input->FingerDown(0, {1, 1});
    Frame();
    input->FingerDown(1, {2, 2});
    input->FingerUp(0);
    // Notifications are grouped by kind, not by finger or by the order of input: finger 0 was
    // already down but its up comes last, after finger 1's down and update. A finger lifted in
    // this frame gets no update.
    EXPECT_EQ(Frame(), (Lines{"down 1 2,2", "update 1 2,2", "up 0 1,1"}));
    // The lifted finger has left the list by the end of the frame that reported its up.
    EXPECT_EQ(Fingers::Touching().size(), 1u);
    EXPECT_EQ(Fingers::Touching()[0].index, 1);
}

TEST_F(FingersTest, TapBetweenTwoFramesIsADownThenAnUp) {
    input->FingerDown(3, {5, 5});
    input->FingerUp(3);
    // Both calls came before the first frame, yet the up waits for the next one, so a quick tap is
    // seen as touching for one whole frame and is not lost.
    EXPECT_EQ(Frame(), (Lines{"down 3 5,5", "update 3 5,5"}));
    EXPECT_EQ(Frame(), (Lines{"up 3 5,5"}));
}

TEST_F(FingersTest, CancelledFingerGoesInactiveWithoutAnUp) {
    input->FingerDown(0, {1, 1});
    Frame();
    input->FingerCancel(0);
    // Inactive replaces the up, so a handler that acts on release does not fire for a cancelled
    // touch. It is sent once; the next frame is silent.
    EXPECT_EQ(Frame(), (Lines{"inactive 0 1,1"}));
    EXPECT_EQ(Frame(), Lines{});
}

// A backend that drops its fingers without ending them, as a window does when it loses focus.
class ForgetfulInput : public Engine::InputBackend {
public:
    // Handed over again at every poll until the test changes it, so each frame sees exactly this
    // list.
    std::vector<Engine::Touch> next;
    void Poll(Engine::InputFrame& frame) override { frame.touches = next; }
};

TEST(Fingers, FingerNoLongerReportedGoesInactive) {
    Engine::World world;
    auto owned = std::make_unique<ForgetfulInput>();
    ForgetfulInput* input = owned.get();
    world.SetInputBackend(std::move(owned));
    std::vector<int> inactive, ups;
    Fingers::OnFingerInactive().Add([&](const Finger& f) { inactive.push_back(f.index); });
    Fingers::OnFingerUp().Add([&](const Finger& f) { ups.push_back(f.index); });
    input->next = {{7, {1, 1}, {0, 0}, Engine::TouchPhase::Began}};
    world.Frame(0.1);
    // The finger keeps its number 7 and moves from (1,1) to (3,1), hence the (2,0) beside the new
    // position.
    input->next = {{7, {3, 1}, {2, 0}, Engine::TouchPhase::Moved}};
    world.Frame(0.1);
    // The touch vanishes with no ending phase. It must still be closed, with one inactive and no
    // up, or it would stay in Touching for good.
    input->next.clear();
    world.Frame(0.1);
    EXPECT_EQ(inactive, std::vector<int>{7});
    EXPECT_TRUE(ups.empty());
    EXPECT_TRUE(Fingers::Touching().empty());
}

TEST_F(FingersTest, FingerKnowsWhereItStartedAndHowFarItMoved) {
    std::vector<Finger> updates;
    Fingers::OnFingerUpdate().Add([&](const Finger& f) { updates.push_back(f); });
    input->FingerDown(0, {10, 10});
    Frame();
    input->FingerMove(0, {13, 14});
    Frame();
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1].startScreenPosition, glm::vec2(10, 10));
    // (13,14) less the start (10,10) gives (3,4). The age is 0.1 because one frame of 0.1 s has
    // passed since the down.
    EXPECT_EQ(updates[1].screenDelta(), glm::vec2(3, 4));
    EXPECT_NEAR(updates[1].age, 0.1f, 1e-6f);
    EXPECT_TRUE(updates[1].touching);
}

TEST_F(FingersTest, StartedOverGuiIsDecidedWhereTheFingerWentDown) {
    Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvasObject->AddComponent<Engine::GraphicRaycaster>();
    canvas->Refresh();
    Engine::GameObject* button = Engine::GameObject::Create("Button", &canvasObject->transform());
    auto* rt = button->AddComponent<Engine::RectTransform>();
    // With both anchors on the same corner the size delta is the full size, so a centre at 50 and
    // a size of 100 span 50-50 to 50+50.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetSizeDelta({100, 100});
    rt->SetAnchoredPosition({50, 50});  // pixels 0..100 in both axes
    button->AddComponent<Engine::Image>();

    input->FingerDown(0, {50, 50});
    input->FingerDown(1, {500, 500});
    EXPECT_EQ(Frame(),
              (Lines{"down 0 50,50 overUI", "down 1 500,500", "update 0 50,50", "update 1 500,500"}));
    input->FingerMove(1, {50, 60});
    Frame();
    // Starts as true, so the false expected below can only come from the handler having run.
    bool overUI = true;
    Fingers::OnFingerUp().Add([&](const Finger& f) { overUI = f.startedOverGui; });
    input->FingerUp(1);
    Frame();
    EXPECT_FALSE(overUI);  // moved onto the button later: still started elsewhere
}

TEST_F(FingersTest, HandlerMayUnsubscribeItselfDuringANotification) {
    int calls = 0;
    // Declared before it is assigned, because the lambda captures it by reference to pass itself
    // to Remove.
    Fingers::Event::Handler once;
    once = Fingers::Event::Handler([&](const Finger&) {
        ++calls;
        Fingers::OnFingerUpdate().Remove(once);
    });
    Fingers::OnFingerUpdate().Add(once);
    input->FingerDown(0, {1, 1});
    Frame();
    // The finger is still held, so this frame sends a second update, which the removed handler
    // must not get.
    Frame();
    EXPECT_EQ(calls, 1);
}

}  // namespace
