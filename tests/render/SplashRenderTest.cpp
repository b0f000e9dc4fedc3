// The shipped start, drawn frame by frame: the splash is on screen from the very first frame until it
// has faded, so the window is never black or empty, and the level is there when it goes.
#include "tests/render/OffscreenRender.h"

#include <cstdlib>
#include <ostream>

#include "platform/bridge/AdPlaceholders.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/SplashView.h"

namespace {

struct Rgb {
    int r, g, b;
};
[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class ShippedStart : public OffscreenRender {
protected:
    std::filesystem::path AssetRoot() const override { return HOLE_SOURCE_ASSETS; }

    static Rgb At(const Render::Bitmap& img, int x, int y) {
        const uint8_t* p = img.pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    // The splash's sky, under its faint dots.
    static bool Sky(Rgb c) { return c.r >= 130 && c.r <= 175 && c.g >= 200 && c.b >= 245; }
    static bool Dark(Rgb c) { return c.r + c.g + c.b < 60; }
    // White pixels inside the named object's rectangle (screen pixels, origin bottom left).
    int WhiteIn(const Render::Bitmap& img, const char* path) {
        auto c = Engine::GameObject::Find(path)->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        int n = 0;
        for (int y = std::max(0, int(c[0].y)); y < std::min(img.height, int(c[2].y)); ++y)
            for (int x = std::max(0, int(c[0].x)); x < std::min(img.width, int(c[2].x)); ++x) {
                const Rgb p = At(img, x, y);
                n += p.r > 240 && p.g > 240 && p.b > 240;
            }
        return n;
    }
};

TEST_F(ShippedStart, TheSplashIsOnScreenFromTheFirstFrameUntilItGoesAndTheLevelIsThenThere) {
    world->RunLoadHooks();
    Load("Assets/GameMain/Scenes/Launch.scene");
    const int left = 3, middle = kHeight / 2;
    int frame = 0, covered = 0;
    for (; KivGF::SplashView::TryInstance() && frame < 600; ++frame) {
        const Render::Bitmap img = Frame(frame == 0 ? "splash-frame-1" : "");
        auto ads = Bridge::AdPlaceholders::Current();
        if (ads && ads->covering()) {
            ++covered;  // the splash ad is drawn over the window by the window, not by the game
            continue;
        }
        const Rgb edge = At(img, left, middle);
        const KivGF::SplashView* splash = KivGF::SplashView::TryInstance();
        if (!splash || splash->Dismissing()) {
            EXPECT_FALSE(Dark(edge)) << "frame " << frame + 1 << ": " << edge;
            continue;
        }
        ASSERT_TRUE(Sky(edge)) << "frame " << frame + 1 << ": " << edge;
        if (frame == 0) {
            EXPECT_GT(WhiteIn(img, "SplashCanvas/Logo/Title"), 2000)
                << "the title is drawn in the first frame";
        }
    }
    EXPECT_GT(frame, 3 * 60) << "the splash stays while the bar runs to 90 %";
    EXPECT_LT(frame, 5 * 60);
    EXPECT_LT(covered, frame);
    const Render::Bitmap level = Frame("splash-gone");
    int dark = 0;
    for (int y = 0; y < kHeight; y += 8)
        for (int x = 0; x < kWidth; x += 8) dark += Dark(At(level, x, y));
    EXPECT_LT(dark, (kWidth / 8) * (kHeight / 8) / 10) << "the level and its sky are behind the splash";
}

}  // namespace
