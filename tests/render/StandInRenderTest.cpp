// What the desktop stand-ins of the phone's plug-ins draw over the game, read back from offscreen
// frames: a toast as a dark pill with white text, a full-screen ad cover with its badge, countdown and
// close button, the banner strip, and the short shake of the view after a vibration.
#include "tests/render/OffscreenRender.h"

#include "platform/bridge/AdPlaceholders.h"
#include "platform/bridge/DevicePlugDesktop.h"
#include "platform/bridge/NativeObject.h"
#include "platform/bridge/RavSDKPlugDesktop.h"

namespace {

using Bridge::AdPlaceholders;

// A pixel's red, green and blue as plain ints from 0 to 255; the alpha byte is dropped when At
// builds one.
struct Rgb {
    int r, g, b;
};

class StandInRender : public OffscreenRender {
protected:
    // Colour the tests expect where nothing covers the scene. The translucent expectations are
    // blended from it, so it has to follow the ground colour of Pixels.scene.
    static constexpr Rgb kGround{0x5A, 0xC8, 0x5A};

    void SetUp() override {
        OffscreenRender::SetUp();
        Load("Assets/render/Pixels.scene");
    }
    // Given as floats, so fractions of the screen such as s.x / 6 are not cut short by integer
    // division; At and Count cut to whole pixels later.
    glm::vec2 Screen() const { return {Engine::Screen::width(), Engine::Screen::height()}; }
    // Fractions are cut off, so 12.9 reads pixel 12. y counts upwards from the bottom row, and the
    // point has to lie inside the picture because no range is checked here.
    static Rgb At(const Render::Bitmap& img, glm::vec2 p) {
        const uint8_t* px = img.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
        return {px[0], px[1], px[2]};
    }
    // Every channel must be within the tolerance by itself: with 4, a ground red of 90 accepts 86
    // to 94, and one channel beyond its range fails the match.
    static bool Near(Rgb a, Rgb b, int tolerance = 4) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // Counts matching pixels with the upper bounds left out: x from 10.7 to 14.2 reads columns 10
    // to 13. An empty rectangle gives 0, and the rectangle has to stay inside the picture.
    static int Count(const Render::Bitmap& img, glm::vec2 min, glm::vec2 max, Rgb color, int tolerance) {
        int n = 0;
        for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
            for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x)
                n += Near(At(img, {x + 0.5f, y + 0.5f}), color, tolerance);
        return n;
    }
    // `alpha` of `over` on `under`.
    static Rgb Blend(Rgb over, float alpha, Rgb under) {
        // Weights the two colours and rounds to the nearest step, as the comparison is with whole
        // bytes: black at 0.78 over a ground green of 200 gives 200 * 0.22 = 44.
        auto mix = [&](int o, int u) { return static_cast<int>(std::lround(o * alpha + u * (1 - alpha))); };
        return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b)};
    }
    // The pictures are thrown away; the frames are drawn to let time pass for fades, timeouts and
    // the shake.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

TEST_F(StandInRender, AToastIsADarkPillWithWhiteTextInTheLowerMiddleThatFadesAway) {
    const glm::vec2 s = Screen();
    // The band the toast sits in: the middle two thirds of the width, around 30 % of the height.
    const glm::vec2 lo(s.x / 6, s.y * 0.3f - 8), hi(s.x * 5 / 6, s.y * 0.3f + 8);
    // Comes to about (20, 44, 20), far enough from the ground's (90, 200, 90) that a tolerance of
    // 6 cannot mix them up.
    const Rgb pill = Blend({0, 0, 0}, 0.78f, kGround);
    EXPECT_EQ(Count(Frame(), lo, hi, pill, 6), 0) << "nothing there before";

    Bridge::NativeObject::Create(Bridge::DevicePlugDesktop::kClassName)
        ->CallStatic("ShowToast", std::string("Not enough gold"), 0);
    Frames(15);  // past its fade-in
    const Render::Bitmap img = Frame("stand-in-toast");
    // The tolerance of 6 counts the pill at its full strength. At an alpha of 0.7 the green would
    // be 60 instead of 44 and no longer match, which is why the fade-in is waited out first.
    EXPECT_GT(Count(img, lo, hi, pill, 6), 300) << "the pill over the ground";
    EXPECT_GT(Count(img, lo, hi, {0xFF, 0xFF, 0xFF}, 60), 30) << "its text";
    EXPECT_TRUE(Near(At(img, {s.x / 2, s.y * 0.7f}), kGround)) << "the game is seen around it";
    // 0.15 of the width lies just left of the counted band, which starts at a sixth, and at the
    // toast's own height, so a strip across the window would be caught here.
    EXPECT_TRUE(Near(At(img, {s.x * 0.15f, s.y * 0.3f}), kGround))
        << "a pill as wide as its text, not a strip";

    Frames(120);  // two seconds: a short toast is gone
    EXPECT_EQ(Count(Frame(), lo, hi, pill, 6), 0);
}

TEST_F(StandInRender, AVideoCoversTheGameWithItsBadgeCountdownAndCloseButtonThenTheBannerShows) {
    auto plug = Bridge::NativeObject::Create(Bridge::RavSDKPlugDesktop::kClassName);
    plug->CallStatic("initRavSDK", false, true, true, true, true);
    // Asked for before the video so that the strip is already there for the cover to darken; it
    // has to be there again once the cover is closed.
    plug->CallStatic("showBanner", 0);
    plug->CallStatic("playVideoAds");
    const glm::vec2 s = Screen();
    // The rectangles are worked out from the current screen size, so the sample points below
    // follow the window and the layout instead of fixed pixel positions.
    const AdPlaceholders::Layout l = AdPlaceholders::LayoutFor(s, 0);
    const Render::Bitmap img = Frame("stand-in-video");

    const Rgb dark{0x14, 0x17, 0x22}, banner{0x2B, 0x2F, 0x45};
    const glm::vec2 open(s.x * 0.1f, s.y * 0.35f);  // bare ground in this scene
    // Expected (23, 30, 36) here but (21, 24, 35) over the banner: the 4 % that shines through
    // differs by 6 in green, more than the tolerance of 4.
    EXPECT_TRUE(Near(At(img, open), Blend(dark, 0.96f, kGround))) << "dark over the game";
    EXPECT_TRUE(Near(At(img, {s.x * 0.9f, 4}), Blend(dark, 0.96f, banner))) << "and over the banner";
    EXPECT_TRUE(Near(At(img, {l.badge.min().x + 4, l.badge.center().y}), {0xFF, 0xC8, 0x3D}))
        << "the Ad badge";
    EXPECT_GT(Count(img, l.badge.min(), l.badge.max(), {0x1B, 0x1E, 0x2B}, 40), 10) << "its text";
    EXPECT_GT(Count(img, l.countdown.min(), l.countdown.max(), {0xFF, 0xFF, 0xFF}, 60), 10) << "15";
    // Looks at 6 by 6 pixels around the middle, where the strokes cross; more than 12 of those 36
    // have to be nearly white.
    EXPECT_GT(Count(img, l.close.center() - 3.f, l.close.center() + 3.f, {0xFF, 0xFF, 0xFF}, 40), 12)
        << "the cross of the close button";
    EXPECT_GT(Count(img, l.card.min(), l.card.max(), {0xFF, 0xFF, 0xFF}, 60), 80) << "the title";

    // Asserted, not just expected: if the press is not taken the cover stays up and the checks
    // after it mean nothing.
    ASSERT_TRUE(AdPlaceholders::Current()->Press(l.close.center(), s));
    const Render::Bitmap after = Frame("stand-in-banner");
    EXPECT_TRUE(Near(At(after, open), kGround)) << "closed: the game again";
    EXPECT_TRUE(Near(At(after, {s.x * 0.9f, l.banner.center().y}), banner)) << "the banner strip";
    EXPECT_GT(Count(after, {s.x / 3, 0}, {s.x * 2 / 3, l.banner.max().y}, {0xFF, 0xFF, 0xFF}, 60), 20)
        << "its Banner text";
    EXPECT_TRUE(Near(At(after, {s.x * 0.9f, l.banner.max().y + 3}), kGround)) << "no higher than its strip";
}

TEST_F(StandInRender, AVibrationShakesTheSceneViewForAMoment) {
    Frame();
    // Copied by value, because lastPlan describes the latest frame and the frames below replace
    // it.
    const glm::mat4 still = renderer->lastPlan().projection;
    Bridge::NativeObject::Create(Bridge::DevicePlugDesktop::kClassName)
        ->CallStatic("Vibrator", std::vector<int64_t>{0, 30}, -1);
    Frame();
    const glm::mat4 shaken = renderer->lastPlan().projection;
    // Where a point ahead of the camera lands on the screen, in pixels from the left.
    auto screenX = [](const glm::mat4& projection) {
        // Dividing by w gives -1 to 1 across the view, and half the width turns that into pixels.
        // The callers use the difference of two results, so the zero point drops out.
        const glm::vec4 clip = projection * glm::vec4(0, 0, -5, 1);
        return (clip.x / clip.w) * static_cast<float>(kWidth) / 2;
    };
    const float dx = screenX(shaken) - screenX(still);
    EXPECT_GT(std::abs(dx), 0.5f) << "moved by pixels";
    EXPECT_LT(std::abs(dx), 4.f) << "a few of them";
    Frames(10);
    // Compared exactly, without a tolerance: the shake must hand back the very same projection and
    // leave no small drift behind.
    EXPECT_EQ(renderer->lastPlan().projection, still);
}

}  // namespace
