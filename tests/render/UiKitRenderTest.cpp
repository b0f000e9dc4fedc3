// The sprite set in use, drawn at the portrait window size: a home screen in the upgrade zone and the
// dialogs. Every sprite the screens name loads, and the sliced ones keep their rounded ends at every
// size they are drawn at. With HOLE_RENDER_SHOTS set the frames are kept for looking at.
#include "tests/render/OffscreenRender.h"

#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace {

class UiKit : public OffscreenRender, public ::testing::WithParamInterface<const char*> {
protected:
    glm::ivec2 WindowSize() const override { return {540, 960}; }
};

TEST_P(UiKit, EverySpriteLoadsAndSlicedEndsStayRound) {
    Engine::LogCapture log;
    Load(std::string("Assets/render/") + GetParam() + ".scene");
    world->Frame(1.0 / 60);
    const Render::Bitmap img = Frame(GetParam());
    EXPECT_EQ(log.Count("cannot be loaded"), 0);
    EXPECT_EQ(log.Count("has no slicing"), 0);
    // A sliced button's corner pixel shows what lies under it, whatever the button's size.
    std::vector<Engine::Image*> images = Engine::GameObject::FindObjectsOfType<Engine::Image>();
    int checked = 0;
    for (Engine::Image* i : images) {
        if (i->type != Engine::Image::Type::Sliced || i->sprite.find("/Button") == std::string::npos)
            continue;
        auto c = i->rectTransform()->GetWorldCorners();
        const uint8_t* corner = img.pixel(static_cast<int>(c[1].x) + 1, static_cast<int>(c[1].y) - 2);
        const uint8_t* inside =
            img.pixel(static_cast<int>((c[0].x + c[2].x) / 2), static_cast<int>(c[1].y) - 6);
        EXPECT_NE(std::vector<uint8_t>(corner, corner + 3), std::vector<uint8_t>(inside, inside + 3))
            << i->gameObject().name() << " has a round corner";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, UiKit, ::testing::Values("UiKitHome", "UiKitDialogs"));

}  // namespace
