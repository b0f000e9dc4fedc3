// A form of the game drawn through the UI form service: its sliced panel keeps small round corners and a
// darker lip, the coin icon shows, its texts take the main font (Chinese drawn by the fallback), and an
// outlined label stays readable on a coloured ground.
#include "tests/render/OffscreenRender.h"

#include <cstdlib>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Outline.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIText.h"
#include "platform/framework/GameEntry.h"
#include "ui/UGuiForm.h"

namespace {

using Framework::GameEntry;

struct Rgb {
    int r, g, b;
};

class UiForm : public OffscreenRender {
protected:
    static constexpr const char* kMainFont = "Assets/render/Fonts/Main SDF.ttf";

    void SetUp() override {
        OffscreenRender::SetUp();
        auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
        GameEntry::UI().SetInstanceRoot(&canvas->transform());
        GameEntry::UI().AddUIGroup("Default");
        KivGF::UGuiForm::SetMainFont(kMainFont);
        GameEntry::UI().OpenUIForm("Assets/render/KitForm.prefab", "Default");
        world->Frames(30, 1.0 / 60);  // opened, and faded in
    }
    static Engine::UIRect ScreenRect(const char* name) {
        auto c = Engine::GameObject::Find(name)->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        return {glm::vec2(c[0]), glm::vec2(c[2] - c[0])};
    }
    static Rgb At(const Render::Bitmap& img, glm::vec2 p) {
        const uint8_t* px = img.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
        return {px[0], px[1], px[2]};
    }
    static bool Near(Rgb a, Rgb b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    static int Count(const Render::Bitmap& img, const Engine::UIRect& r, Rgb color, int tolerance) {
        int n = 0;
        for (int y = static_cast<int>(r.min().y); y < static_cast<int>(r.max().y); ++y)
            for (int x = static_cast<int>(r.min().x); x < static_cast<int>(r.max().x); ++x)
                n += Near(At(img, {x + 0.5f, y + 0.5f}), color, tolerance);
        return n;
    }
};

constexpr Rgb kBackdrop{0x3A, 0x7B, 0xD5}, kWhite{0xFF, 0xFF, 0xFF}, kInk{0x2B, 0x2D, 0x5C};

TEST_F(UiForm, TheSlicedPanelKeepsRoundCornersOfItsOwnSizeAndADarkerLip) {
    const Render::Bitmap img = Frame("kit-form");
    const Engine::UIRect panel = ScreenRect("Panel");
    EXPECT_TRUE(Near(At(img, panel.center()), kWhite, 3));
    EXPECT_TRUE(Near(At(img, {panel.min().x + 3, panel.max().y - 3}), kBackdrop, 6)) << "a rounded corner";
    // 12 units in from a corner is inside a corner of 24, but outside one stretched with the panel.
    EXPECT_TRUE(Near(At(img, {panel.min().x + 12, panel.max().y - 12}), kWhite, 6))
        << "corners do not stretch";
    const Rgb lip = At(img, {panel.center().x, panel.min().y + 5});
    const Rgb body = At(img, {panel.center().x, panel.min().y + 24});
    EXPECT_TRUE(Near(lip, {0xCD, 0xD3, 0xDF}, 12)) << lip.r << "," << lip.g << "," << lip.b;
    EXPECT_GT(body.r + body.g + body.b, lip.r + lip.g + lip.b + 60) << "the lip is darker than the body";
}

TEST_F(UiForm, TheCoinShowsAndTheTitleIsDrawnInTheMainFontWithChineseGlyphs) {
    const Render::Bitmap img = Frame();
    const Rgb coin = At(img, ScreenRect("Coin").center() + glm::vec2(0, -12));
    EXPECT_TRUE(coin.r > 220 && coin.g > 140 && coin.g < 225 && coin.b < 110)
        << "gold: " << coin.r << "," << coin.g << "," << coin.b;

    auto* title = Engine::GameObject::Find("Title")->GetComponent<Engine::UIText>();
    EXPECT_EQ(title->font, kMainFont) << "the form base gave it the main font";
    const Engine::UIRect rect = ScreenRect("Title");
    EXPECT_GT(Count(img, rect, kInk, 40), 600);
    // The main font has no Chinese: the characters come out as the default font draws them (in bold, to
    // match the main font's weight), not as boxes.
    title->text = "金币";
    const int main = Count(Frame(), rect, kInk, 40);
    title->font = "";
    title->fontStyle = Engine::FontStyle::Bold;
    const int fallback = Count(Frame(), rect, kInk, 40);
    EXPECT_GT(main, 250);
    EXPECT_NEAR(main, fallback, fallback / 20);
}

TEST_F(UiForm, AnOutlinedLabelHasItsDarkRimOnTheColouredGround) {
    const Engine::UIRect label = ScreenRect("Label");
    const Render::Bitmap img = Frame();
    const int rim = Count(img, label, {0x1B, 0x1D, 0x3A}, 30);
    EXPECT_GT(Count(img, label, kWhite, 30), 150);
    EXPECT_GT(rim, 150);
    Engine::GameObject::Find("Label")->GetComponent<Engine::Outline>()->SetEnabled(false);
    EXPECT_EQ(Count(Frame(), label, {0x1B, 0x1D, 0x3A}, 30), 0) << "the rim is the outline";
}

}  // namespace
