// The UI canvas over the scene, read back from an offscreen frame: images with their colour and fill,
// texts drawn in English and Chinese, canvas-group alpha, hierarchy order.
#include "tests/render/OffscreenRender.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIText.h"

namespace {

struct Rgb {
    int r, g, b;
};

// Each test starts from the ground scene with the HUD loaded on top, finds an element's pixels
// through ScreenRect and compares them with At, Near and Count. Changes to an element show up in
// the next Frame, so the tests draw again after each one.
class UiRender : public OffscreenRender {
protected:
    void SetUp() override {
        OffscreenRender::SetUp();
        Load("Assets/render/Pixels.scene");
        // Loaded second and added to the first scene: the tests need the ground and its objects as
        // well as the HUD.
        Load("Assets/render/Hud.scene");
    }
    // The screen rectangle of an element of an overlay canvas: lower left and size, pixels.
    static Engine::UIRect ScreenRect(const char* name) {
        // Corner 0 is the lower left and corner 2 the upper right, so their difference is the
        // size. On an overlay canvas these world positions are already screen pixels; for a
        // world-space canvas they would be metres.
        auto corners =
            Engine::GameObject::Find(name)->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        return {glm::vec2(corners[0]), glm::vec2(corners[2] - corners[0])};
    }
    // Cuts the position to a whole pixel and leaves out alpha. The point must be inside the
    // picture.
    static Rgb At(const Render::Bitmap& img, glm::vec2 p) {
        const uint8_t* px = img.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
        return {px[0], px[1], px[2]};
    }
    // The worst channel decides: with 3, a red of 255 accepts 252 and up, whatever green and blue
    // do.
    static bool Near(Rgb a, Rgb b, int tolerance = 3) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // Pixels of a rectangle within `tolerance` of a colour.
    static int Count(const Render::Bitmap& img, const Engine::UIRect& r, Rgb color, int tolerance) {
        // Samples pixel centres, which At cuts back to the same pixel. The far edges are left out,
        // so neighbouring rectangles with a shared edge do not count its pixels twice.
        int n = 0;
        for (int y = static_cast<int>(r.min().y); y < static_cast<int>(r.max().y); ++y)
            for (int x = static_cast<int>(r.min().x); x < static_cast<int>(r.max().x); ++x)
                if (Near(At(img, {x + 0.5f, y + 0.5f}), color, tolerance)) ++n;
        return n;
    }
};

TEST_F(UiRender, HalfFilledImageShowsItsLeftHalfOverItsBackground) {
    const Render::Bitmap img = Frame("hud");
    // The background's rectangle is the measure, as it keeps its size whatever the fill amount is.
    const Engine::UIRect bar = ScreenRect("Progress Back");
    const float y = bar.center().y;
    EXPECT_TRUE(Near(At(img, {bar.min().x + bar.size.x * 0.25f, y}), {0xFF, 0xC8, 0x3D})) << "filled";
    EXPECT_TRUE(Near(At(img, {bar.min().x + bar.size.x * 0.75f, y}), {0x2B, 0x2F, 0x45})) << "the back shows";
    // One sample 2 pixels to each side of the middle pins the edge of the fill to within those 4
    // pixels, which the quarter points above cannot do.
    const Rgb left = At(img, {bar.min().x + bar.size.x * 0.5f - 2, y});
    const Rgb right = At(img, {bar.min().x + bar.size.x * 0.5f + 2, y});
    EXPECT_TRUE(Near(left, {0xFF, 0xC8, 0x3D}) && Near(right, {0x2B, 0x2F, 0x45}))
        << "the edge is at the middle";

    // The point at three quarters showed the background a moment ago; with the fill at 1 it has to
    // take the fill's colour.
    Engine::GameObject::Find("Progress Fill")->GetComponent<Engine::Image>()->SetFillAmount(1);
    const Render::Bitmap full = Frame();
    EXPECT_TRUE(Near(At(full, {bar.min().x + bar.size.x * 0.75f, y}), {0xFF, 0xC8, 0x3D}));
}

TEST_F(UiRender, TextsDrawInEnglishAndChinese) {
    const Render::Bitmap img = Frame();
    // Text glyphs are the only dark-blue pixels on the white bar.
    const Engine::UIRect level = ScreenRect("Level Text");
    // The tolerance of 40 lets in pixels where a glyph's soft edge is slightly mixed with the bar,
    // while the white of the bar stays far outside it.
    const int dark = Count(img, level, {0x3A, 0x3F, 0x58}, 40);
    EXPECT_GT(dark, 150) << "glyph pixels of 'Level 3 关卡'";

    // The same bar with the Chinese characters alone still has glyphs: the font has them.
    auto* text = Engine::GameObject::Find("Level Text")->GetComponent<Engine::UIText>();
    // Set straight on the component. The rectangle found earlier is still used, since a new text
    // does not move the element.
    text->text = "关卡";
    const int chinese = Count(Frame(), level, {0x3A, 0x3F, 0x58}, 40);
    EXPECT_GT(chinese, 80);
    text->text = "";
    // Also backs up the counts above: with the glyphs gone nothing in the rectangle has this
    // colour, so what was counted was text.
    EXPECT_EQ(Count(Frame(), level, {0x3A, 0x3F, 0x58}, 40), 0) << "no text, no glyphs";
}

TEST_F(UiRender, CanvasGroupAlphaBlendsTheElementsBelowIt) {
    const Render::Bitmap img = Frame();
    const Engine::UIRect faded = ScreenRect("Faded");
    // Works out to (172, 100, 45): red is (255 + 90) / 2, while green and blue are half of the
    // ground's 200 and 90, as the red image adds nothing to them.
    const Rgb c = At(img, faded.center());
    // Half the red over the unlit ground (0x5A, 0xC8, 0x5A).
    EXPECT_TRUE(Near(c, {(0xFF + 0x5A) / 2, 0xC8 / 2, 0x5A / 2}, 4)) << c.r << "," << c.g << "," << c.b;
    // The alpha is changed on the group and not on the image, so the ground coming back shows that
    // the group's value reaches what is drawn.
    Engine::GameObject::Find("Faded")->GetComponent<Engine::CanvasGroup>()->SetAlpha(0);
    EXPECT_TRUE(Near(At(Frame(), faded.center()), {0x5A, 0xC8, 0x5A})) << "a transparent group hides it";
}

TEST_F(UiRender, ChildrenDrawOverParentsAndTheUiOverTheScene) {
    const Render::Bitmap img = Frame();
    const Engine::UIRect button = ScreenRect("Upgrade Button");
    // Sampled 20 pixels in from the left end, at half height, to read the button's own colour
    // beside its label.
    EXPECT_TRUE(Near(At(img, {button.min().x + 20, button.center().y}), {0xFF, 0x7A, 0x2F})) << "the button";
    EXPECT_GT(Count(img, button, {0xFF, 0xFF, 0xFF}, 30), 150) << "its white label on top of it";
    // Switching off the parent takes its label along, although the label itself is not touched.
    Engine::GameObject::Find("Upgrade Button")->SetActive(false);
    EXPECT_EQ(Count(Frame(), button, {0xFF, 0x7A, 0x2F}, 10), 0) << "switched off, neither is drawn";
}

TEST_F(UiRender, OneFrameShowsGroundObjectsTextAndAHalfFilledImage) {
    const Render::Bitmap img = Frame();
    auto* cam = Engine::Camera::main();
    // Projects a world point through the main camera and reads the pixel it lands on. The depth is
    // dropped, so anything nearer along the same line of sight, the HUD included, is what gets
    // read.
    auto at = [&](glm::vec3 point) { return At(img, glm::vec2(cam->WorldToScreenPoint(point))); };
    EXPECT_TRUE(Near(at({-3, 0, 0}), {0x5A, 0xC8, 0x5A})) << "the ground";
    EXPECT_TRUE(Near(at({-1.5f, 1.0f, -1}), {0xFF, 0x20, 0x20})) << "the red cube where it stands";
    EXPECT_GT(Count(img, ScreenRect("Gold Text"), {0xFF, 0xFF, 0xFF}, 40), 40) << "text pixels";
    const Engine::UIRect bar = ScreenRect("Progress Back");
    // 0.4 and 0.6 of the width lie on either side of the half-full mark, so both colours must show
    // in this one frame.
    EXPECT_TRUE(Near(At(img, {bar.min().x + bar.size.x * 0.4f, bar.center().y}), {0xFF, 0xC8, 0x3D}));
    EXPECT_TRUE(Near(At(img, {bar.min().x + bar.size.x * 0.6f, bar.center().y}), {0x2B, 0x2F, 0x45}));
}

TEST_F(UiRender, WorldSpaceCanvasesAreSeenThroughTheMainCamera) {
    auto* go = Engine::GameObject::Create("Sign");
    // The canvas brings a RectTransform with it, which is why the next line fetches one without
    // adding it. The mode is set before drawing so that the sign is placed in the scene and not
    // over the window.
    go->AddComponent<Engine::Canvas>()->renderMode = Engine::RenderMode::WorldSpace;
    // With a scale of 1 a unit of size is a metre, so the sign reaches from -1 to 1 in x around
    // its position.
    go->GetComponent<Engine::RectTransform>()->SetSizeDelta({2, 1});  // metres
    go->transform().SetLocalScale(glm::vec3(1.f));
    go->transform().SetPosition({0, 1.5f, 2});
    go->AddComponent<Engine::Image>()->color = Engine::Color(0.f, 0.f, 1.f, 1.f);
    const Render::Bitmap img = Frame();
    const glm::vec3 centre = Engine::Camera::main()->WorldToScreenPoint({0, 1.5f, 2});
    EXPECT_TRUE(Near(At(img, glm::vec2(centre)), {0, 0, 0xFF}));
    // 1.3 m from the centre is 0.3 m past the sign's edge. Blue there would mean that its size had
    // been taken in some other unit or scaled.
    const glm::vec3 beside = Engine::Camera::main()->WorldToScreenPoint({1.3f, 1.5f, 2});
    EXPECT_FALSE(Near(At(img, glm::vec2(beside)), {0, 0, 0xFF})) << "1 m wide on each side, no more";
}

TEST_F(UiRender, UiBatchesAreCountedApartFromTheScene) {
    // The counters describe a drawn frame, so one has to be drawn before they are read.
    Frame();
    const int ui = renderer->stats().uiDrawCalls;
    EXPECT_GT(ui, 0);
    // An upper limit, since neighbouring elements may share a call; it has to be raised when
    // Hud.scene gains elements that need calls of their own.
    EXPECT_LE(ui, 9) << "at most one run per element here";
}

}  // namespace
