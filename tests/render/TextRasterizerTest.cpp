// Texts as pictures: the default font's Latin and Chinese glyphs, wrapping, alignment, fonts named by
// asset, a broken font reported once, characters a font lacks drawn in the default font, and outlines.
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/render/TextRasterizer.h"

using Render::TextAlign;
using Render::TextRasterizer;
using Render::TextStyle;

namespace {

// Every test gets its own world and rasterizer, as gtest builds a new fixture for each. The
// helpers read a picture's alpha channel, where the glyph coverage is.
class Texts : public ::testing::Test {
protected:
    // The options are filled in by a lambda called on the spot, since the asset root must be set
    // before the world is built. Declared ahead of the rasterizer, the world is built first and
    // destroyed last.
    Engine::World world{[] {
        Engine::WorldOptions o;
        o.assetRoot = HOLE_TEST_FIXTURES;
        return o;
    }()};
    TextRasterizer text;

    // Columns holding any glyph pixel: the horizontal extent of the ink.
    static std::pair<int, int> Ink(const Render::Bitmap& img) {
        // The bounds start crossed, so a picture without ink gives {width, -1}. Coverage of 128 or
        // less is passed over, which keeps soft glyph edges from widening the extent.
        int lo = img.width, hi = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.pixel(x, y)[3] > 128) lo = std::min(lo, x), hi = std::max(hi, x);
        return {lo, hi};
    }
    // The glyph pixels' coverage inside their bounding box, rows from the top.
    static std::vector<int> InkOnly(const Render::Bitmap& img) {
        // Unlike Ink, any coverage above 0 counts, so the box takes in the faintest edge pixels
        // and two drawings are compared in full.
        int x0 = img.width, x1 = -1, y0 = img.height, y1 = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.pixel(x, y)[3] > 0)
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        // The box's extents go in front, so drawings of different shape do not match just because
        // their coverage values line up. They are last minus first: ink in columns 3 to 7 gives 4.
        std::vector<int> out{x1 - x0, y1 - y0};
        // Rows are stored from the bottom up, so the top row is the one with the largest y.
        for (int y = y1; y >= y0; --y)
            for (int x = x0; x <= x1; ++x) out.push_back(img.pixel(x, y)[3]);
        return out;
    }
    static constexpr const char* kMainFont = "Assets/render/Fonts/Main SDF.ttf";  // Latin only
};

TEST_F(Texts, LatinAndChineseGlyphsAtTheAskedSize) {
    Render::Bitmap latin, chinese;
    ASSERT_TRUE(text.Rasterize("Level", "", 32, 0, TextAlign::Left, latin));
    ASSERT_TRUE(text.Rasterize("关卡", "", 32, 0, TextAlign::Left, chinese));
    EXPECT_GT(Ink(latin).second, 40);
    EXPECT_GT(Ink(chinese).second, 40) << "the default font has Chinese glyphs";
    // 32 * 1.3 is 41.6, so a height from 30 to 53 rows passes; the slack leaves room for the
    // font's own line spacing.
    EXPECT_NEAR(latin.height, 32 * 1.3, 12) << "about a line of the asked pixel size";
    // One column right of the first ink, at half height, is inside the upright stroke of the "L".
    // Its colour has to be full white, since tinting multiplies it.
    const uint8_t* p = latin.pixel(Ink(latin).first + 1, latin.height / 2);
    EXPECT_EQ(p[0], 255) << "white, for tinting";
}

TEST_F(Texts, WrapsAtTheWidthAndAlignsEachLine) {
    Render::Bitmap one, wrapped, right;
    ASSERT_TRUE(text.Rasterize("swallow the whole level", "", 24, 0, TextAlign::Left, one));
    ASSERT_TRUE(text.Rasterize("swallow the whole level", "", 24, 120, TextAlign::Left, wrapped));
    // No wrapping width is given, so the line break in the text makes the two lines and the longer
    // one sets the width that "a" is aligned to.
    ASSERT_TRUE(text.Rasterize("a\nwide line", "", 24, 0, TextAlign::Right, right));
    EXPECT_LE(wrapped.width, 120);
    EXPECT_GE(wrapped.height, one.height * 2) << "two lines or more";
    // The short first line sits at the right edge: the top rows' ink ends near the picture's edge.
    int lastInkTop = -1;
    // Rows above the middle hold the first line. Aligned left, its single "a" would end near the
    // left edge, far from three quarters of the width.
    for (int y = right.height - 1; y > right.height / 2; --y)
        for (int x = 0; x < right.width; ++x)
            if (right.pixel(x, y)[3] > 128) lastInkTop = std::max(lastInkTop, x);
    EXPECT_GT(lastInkTop, right.width * 3 / 4);
}

TEST_F(Texts, AFontAssetNamingTheFontFileAndABrokenOne) {
    Render::Bitmap img;
    ASSERT_TRUE(text.Rasterize("12.5K", "Assets/render/Fonts/Pointer.ttf", 28, 0, TextAlign::Left, img));
    EXPECT_FALSE(img.empty());
    // Starts listening after the good font has been drawn, so the count covers just the calls
    // below.
    Engine::LogCapture log;
    EXPECT_FALSE(text.Rasterize("12.5K", "Assets/render/Fonts/Broken.ttf", 28, 0, TextAlign::Left, img));
    // Asks again at another size: a memory of failures kept per size would report this font a
    // second time.
    EXPECT_FALSE(text.Rasterize("12.5K", "Assets/render/Fonts/Broken.ttf", 40, 0, TextAlign::Left, img));
    EXPECT_EQ(log.Count("cannot be opened"), 1) << "told once per font, not per size or frame";
    // The picture is reused from the calls above, so the empty result also shows that nothing of
    // an earlier text is left in it. Success and an empty picture go together here, so the return
    // value alone does not promise pixels.
    EXPECT_TRUE(text.Rasterize("", "", 28, 0, TextAlign::Left, img));
    EXPECT_TRUE(img.empty());
}

TEST_F(Texts, CharactersTheFontLacksAreDrawnInTheDefaultFontNotAsBoxes) {
    Render::Bitmap main, fallback, unused, latin, mixed;
    ASSERT_TRUE(text.Rasterize("金币", kMainFont, 40, 0, TextAlign::Left, main));
    // The main font is an extra-bold face: its stand-in glyphs are drawn bold to keep the weight.
    TextStyle bold;
    bold.bold = true;
    // This overload takes a style and fills two pictures, the glyphs and their outline; the style
    // asks for no outline, so the second is ignored.
    ASSERT_TRUE(text.Rasterize("金币", "", 40, 0, TextAlign::Left, bold, fallback, unused));
    // Compares the ink without its margins, because the two fonts may place the same glyphs
    // differently within their pictures.
    EXPECT_EQ(InkOnly(main), InkOnly(fallback)) << "the same glyphs as the default font draws";

    ASSERT_TRUE(text.Rasterize("Lv.3", kMainFont, 40, 0, TextAlign::Left, latin));
    ASSERT_TRUE(text.Rasterize("Lv.3 关卡", kMainFont, 40, 0, TextAlign::Left, mixed));
    // A Chinese glyph is about as wide as the text size, so two at 40 add some 80 pixels and a
    // space; 60 leaves slack.
    EXPECT_GT(mixed.width, latin.width + 60) << "two Chinese characters after the Latin ones";
    EXPECT_GE(mixed.height, latin.height);

    // Chinese wraps between characters, never before closing punctuation.
    Render::Bitmap wrapped;
    // With glyphs about 40 wide, 190 holds four in a line. The text has eight and a full stop, so
    // breaking at every fourth would put the stop at the start of a line.
    ASSERT_TRUE(text.Rasterize("升级速度升级容量。", kMainFont, 40, 190, TextAlign::Left, wrapped));
    EXPECT_LE(wrapped.width, 190);
    EXPECT_GE(wrapped.height, main.height * 2);
}

TEST_F(Texts, AnOutlineSurroundsEveryGlyphAndTheFillKeepsItsPlace) {
    TextStyle style;
    style.outline = 3;
    Render::Bitmap plain, fill, outline, unused;
    ASSERT_TRUE(text.Rasterize("+25 金", kMainFont, 48, 0, TextAlign::Left, plain));
    ASSERT_TRUE(text.Rasterize("+25 金", kMainFont, 48, 0, TextAlign::Left, style, fill, outline));
    // Asserted because the loop below reads both pictures at the same coordinates; a smaller
    // outline picture would be read out of bounds.
    ASSERT_EQ(outline.width, fill.width);
    ASSERT_EQ(outline.height, fill.height);
    EXPECT_EQ(fill.width, plain.width + 6) << "3 pixels more on each side";
    // The fill sits 3 pixels further in than the plain text; InkOnly drops the margins, so the
    // glyphs themselves must match pixel for pixel.
    EXPECT_EQ(InkOnly(fill), InkOnly(plain));
    int under = 0, fillInk = 0, around = 0;
    for (int y = 0; y < fill.height; ++y)
        for (int x = 0; x < fill.width; ++x) {
            const bool f = fill.pixel(x, y)[3] > 128, o = outline.pixel(x, y)[3] > 128;
            fillInk += f;
            under += f && o;
            // Outline pixels with no glyph over them, the part that is seen as a rim.
            around += o && !f;
        }
    EXPECT_EQ(under, fillInk) << "the outline lies under every glyph pixel";
    EXPECT_GT(around, fillInk / 2) << "and reaches beyond them";
}

}  // namespace
