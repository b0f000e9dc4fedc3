// Steering with one finger on the shipped home form: the first touch, the floating joystick, and the
// mover it drives.
#include <gtest/gtest.h>

#include "gameplay/Joystick.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/gameplay/ShippedGame.h"

namespace {

using namespace KivGF;
using S = GameFsmState;

// The shipped screen is 1080x1920 like the canvas's reference: one canvas unit is one pixel. Points are
// in canvas units from the screen's centre.
glm::vec2 Screen(glm::vec2 fromCentre) {
    return glm::vec2(540, 960) + fromCentre;
}

class Steering : public ShippedGame::Fixture {
protected:
    Joystick& stick() { return *Engine::GameObject::FindObjectOfType<Joystick>(); }
    float Speed() { return glm::length(mover().GetComponent<Engine::Rigidbody>()->velocity()); }
    void Down(int finger, glm::vec2 at) {
        input->FingerDown(finger, Screen(at));
        world.Frame(kFrame);
    }
    void MoveTo(int finger, glm::vec2 at) {
        input->FingerMove(finger, Screen(at));
        world.Frame(kFrame);
    }
    // A button on the home form, over the top left of the screen.
    void AddButton() {
        Engine::Transform& form = stick().transform().parent()->gameObject().transform();
        auto* go = Engine::GameObject::Create("Button", &form);
        auto* rect = go->AddComponent<Engine::RectTransform>();
        rect->SetAnchoredPosition({-400, 800});
        rect->SetSizeDelta({200, 200});
        go->AddComponent<Engine::Image>();
    }
    void PlayWithTheStick() {
        Play();
        stick().SetActive(true);  // as the first touch does
    }
};

TEST_F(Steering, TouchOnAButtonDoesNotStartPlayATouchElsewhereDoesOnce) {
    AddButton();
    Down(0, {-400, 800});
    world.Frames(3, kFrame);
    EXPECT_EQ(ShippedGame::State(), S::GameFsmStateReadyGo);
    input->FingerUp(0);
    world.Frame(kFrame);
    Down(0, {0, -300});
    ASSERT_TRUE(RunUntil(S::GameFsmStatePlaying));
    EXPECT_TRUE(stick().Active());
}

TEST_F(Steering, RingFollowsTheKnobAndASecondFingerIsIgnored) {
    PlayWithTheStick();
    stick().Background()->SetSizeDelta({200, 200});
    Down(0, {0, -300});
    MoveTo(0, {300, -300});
    const glm::vec2 ring = stick().Background()->anchoredPosition();
    const glm::vec2 knob = stick().Stick()->anchoredPosition();
    EXPECT_NEAR(knob.x - ring.x, 100, 0.5f) << "dragged along to 100 units behind the knob";
    EXPECT_NEAR(knob.y - ring.y, 0, 0.5f);
    // (The joystick's update, up and inactive handlers take whatever finger moves, as designed; only
    // the down of a second finger is refused.)
    Down(1, {200, 200});
    EXPECT_EQ(stick().CurrentTouchedFingerId(), 0);
}

TEST_F(Steering, AnyPushIsFullSpeedThePlaceItWentDownIsNone) {
    PlayWithTheStick();
    Down(0, {0, -300});
    world.Frames(3, kFrame);
    EXPECT_NEAR(Speed(), 0, 1e-4f) << "the knob on the ring's centre: no direction";
    MoveTo(0, {2, -300});
    world.Frames(30, kFrame);
    EXPECT_NEAR(Speed(), 4, 1e-3f) << "two units of push: the whole speed";
    EXPECT_GT(mover().transform().position().x, 0.5f) << "to the right";

    mover().SpeedAppend = 4;  // what the hole does while full
    world.Frames(3, kFrame);
    EXPECT_NEAR(Speed(), 8, 1e-3f);
}

TEST_F(Steering, LockedOrWithTheFormGoneTheMoverStands) {
    PlayWithTheStick();
    Down(0, {0, -300});
    MoveTo(0, {0, -200});
    ASSERT_GT(glm::length(mover().MoveDir()), 0.5f);
    mover().SetStopMove(true);
    world.Frames(2, kFrame);
    EXPECT_EQ(mover().MoveDir(), glm::vec3(0)) << "move events leave the direction at zero while locked";
    mover().SetStopMove(false);
    world.Frames(2, kFrame);
    ASSERT_GT(glm::length(mover().MoveDir()), 0.5f) << "the finger still holds it";
    stick().gameObject().SetActive(false);  // the form closes under the finger
    EXPECT_EQ(mover().MoveDir(), glm::vec3(0));
}

}  // namespace
