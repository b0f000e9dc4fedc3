// The automatic player's finger goes down for steering where no UI lies, and leans from that point.
#include <gtest/gtest.h>

#include <functional>

#include "app/Thumb.h"
#include "platform/engine/input/Input.h"

namespace {

// Steers a Thumb over a scripted input and checks the touches that come out. The cases replace the
// UI with plain areas of the screen. Each case steers twice with a poll after each: the first poll
// must show the finger landing on a free spot inside the screen, the second the same finger
// leaning from there.
constexpr glm::vec2 kScreen{1080, 1920};

// Where the finger touches after the thumb's call of this frame.
Engine::Touch Reported(Engine::ScriptedInput& input, Engine::InputFrame& frame) {
    input.Poll(frame);
    EXPECT_EQ(frame.touches.size(), 1u);
    // A wrong count fails the test without stopping it, so an empty list must not reach front().
    return frame.touches.empty() ? Engine::Touch{} : frame.touches.front();
}

TEST(Thumb, GoesDownOnTheRestPointOrBesideTheUiAndLeansFromThere) {
    struct Case {
        const char* what;
        std::function<bool(glm::vec2)> overUi;
    };
    const Case cases[] = {
        {"nothing there", [](glm::vec2) { return false; }},
        {"cards over the rest point", [](glm::vec2 p) { return p.y < 700; }},
        {"a dialog over the rest point", [](glm::vec2 p) { return p.y > 500 && p.y < 1500; }},
        {"a panel across the middle", [](glm::vec2 p) { return p.x > 300 && p.x < 780; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::ScriptedInput input;
        Engine::InputFrame frame;
        Thumb thumb(input);
        thumb.SetScreen(kScreen);
        thumb.OverUi = c.overUi;
        thumb.Steer({1, 0});
        const Engine::Touch down = Reported(input, frame);
        EXPECT_EQ(down.phase, Engine::TouchPhase::Began);
        EXPECT_FALSE(c.overUi(down.position)) << down.position.x << ", " << down.position.y;
        // Asks the predicate, not the case's name, whether the rest point is free. If it is free,
        // the finger has to land exactly there.
        if (!c.overUi(thumb.RestPoint())) {
            EXPECT_EQ(down.position, thumb.RestPoint());
        }
        EXPECT_GE(down.position.x, 0);
        EXPECT_LT(down.position.x, kScreen.x);
        EXPECT_GE(down.position.y, 0);
        EXPECT_LT(down.position.y, kScreen.y);
        thumb.Steer({1, 0});
        const Engine::Touch leaning = Reported(input, frame);
        EXPECT_EQ(leaning.position, down.position + glm::vec2(thumb.Lean(), 0));
    }
}

}  // namespace
