// The scene as drawn: ground, objects, the opening in the ground and what shows through it.
#include "tests/render/OffscreenRender.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace {

TEST_F(OffscreenRender, FixtureSceneDraws) {
    Load("Assets/render/Fixture.scene");
    Render::Image img = Frame("fixture");
    EXPECT_GT(renderer->stats().drawCalls, 0);
}

}  // namespace
