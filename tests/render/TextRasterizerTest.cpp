// Texts as pictures: the default font's Latin and Chinese glyphs, wrapping, alignment, fonts named by
// asset, and a broken font reported once.
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/render/TextRasterizer.h"

using Render::TextAlign;
using Render::TextRasterizer;

namespace {

class Texts : public ::testing::Test {
protected:
    Engine::World world{[] {
        Engine::WorldOptions o;
        o.assetRoot = HOLE_TEST_FIXTURES;
        return o;
    }()};
    TextRasterizer text;

    // Columns holding any glyph pixel: the horizontal extent of the ink.
    static std::pair<int, int> Ink(const Render::Bitmap& img) {
        int lo = img.width, hi = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.pixel(x, y)[3] > 128) lo = std::min(lo, x), hi = std::max(hi, x);
        return {lo, hi};
    }
};

TEST_F(Texts, LatinAndChineseGlyphsAtTheAskedSize) {
    Render::Bitmap latin, chinese;
    ASSERT_TRUE(text.Rasterize("Level", "", 32, 0, TextAlign::Left, latin));
    ASSERT_TRUE(text.Rasterize("关卡", "", 32, 0, TextAlign::Left, chinese));
    EXPECT_GT(Ink(latin).second, 40);
    EXPECT_GT(Ink(chinese).second, 40) << "the default font has Chinese glyphs";
    EXPECT_NEAR(latin.height, 32 * 1.3, 12) << "about a line of the asked pixel size";
    const uint8_t* p = latin.pixel(Ink(latin).first + 1, latin.height / 2);
    EXPECT_EQ(p[0], 255) << "white, for tinting";
}

TEST_F(Texts, WrapsAtTheWidthAndAlignsEachLine) {
    Render::Bitmap one, wrapped, right;
    ASSERT_TRUE(text.Rasterize("swallow the whole level", "", 24, 0, TextAlign::Left, one));
    ASSERT_TRUE(text.Rasterize("swallow the whole level", "", 24, 120, TextAlign::Left, wrapped));
    ASSERT_TRUE(text.Rasterize("a\nwide line", "", 24, 0, TextAlign::Right, right));
    EXPECT_LE(wrapped.width, 120);
    EXPECT_GE(wrapped.height, one.height * 2) << "two lines or more";
    // The short first line sits at the right edge: the top rows' ink ends near the picture's edge.
    int lastInkTop = -1;
    for (int y = right.height - 1; y > right.height / 2; --y)
        for (int x = 0; x < right.width; ++x)
            if (right.pixel(x, y)[3] > 128) lastInkTop = std::max(lastInkTop, x);
    EXPECT_GT(lastInkTop, right.width * 3 / 4);
}

TEST_F(Texts, AFontAssetNamingTheFontFileAndABrokenOne) {
    Render::Bitmap img;
    ASSERT_TRUE(text.Rasterize("12.5K", "Assets/render/Fonts/Pointer.ttf", 28, 0, TextAlign::Left, img));
    EXPECT_FALSE(img.empty());
    Engine::LogCapture log;
    EXPECT_FALSE(text.Rasterize("12.5K", "Assets/render/Fonts/Broken.ttf", 28, 0, TextAlign::Left, img));
    EXPECT_FALSE(text.Rasterize("12.5K", "Assets/render/Fonts/Broken.ttf", 40, 0, TextAlign::Left, img));
    EXPECT_EQ(log.Count("cannot be opened"), 1) << "told once per font, not per size or frame";
    EXPECT_TRUE(text.Rasterize("", "", 28, 0, TextAlign::Left, img));
    EXPECT_TRUE(img.empty());
}

}  // namespace
