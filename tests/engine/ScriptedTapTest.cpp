// A scripted finger put down and lifted before a frame still begins and then ends.
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/engine/input/Input.h"

using namespace Engine;

namespace {

TEST(ScriptedInputTap, ATapWithinOneFrameBeginsThenEnds) {
    World world;
    auto owned = std::make_unique<ScriptedInput>();
    ScriptedInput& in = *owned;
    world.SetInputBackend(std::move(owned));
    in.FingerDown(0, {50, 60});
    in.FingerUp(0);
    world.Frame(0.02);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    world.Frame(0.02);
    ASSERT_EQ(Input::touchCount(), 1) << "the lift is not lost";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(50, 60));
    world.Frame(0.02);
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
