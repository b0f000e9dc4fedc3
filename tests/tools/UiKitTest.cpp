// The UI sprites: the shipped files are what the painter makes, and every sliced sprite stretches
// cleanly (its middle row and column are the same all along, so stretching shows no smear).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/PngFile.h"
#include "tools/UiKit.h"

namespace {

namespace fs = std::filesystem;
using Tools::UiKit;

const fs::path kRepo = fs::path(HOLE_SOURCE_ASSETS).parent_path();

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(UiKit, ShippedSpritesAreWhatThePainterMakes) {
    for (const UiKit::Sprite& s : UiKit::Sprites()) {
        const fs::path png = kRepo / UiKit::kFolder / (s.name + ".png");
        int w = 0, h = 0;
        std::vector<uint8_t> shipped;
        std::string error;
        ASSERT_TRUE(Tools::PngFile::Read(png, w, h, shipped, error))
            << error << ": run build/<preset>/ui_kit";
        ASSERT_EQ(w, s.width) << png;
        ASSERT_EQ(h, s.height) << png;
        const auto made = UiKit::Render(s);
        int worst = 0;
        for (size_t i = 0; i < made.size(); ++i) worst = std::max(worst, std::abs(made[i] - shipped[i]));
        EXPECT_LE(worst, 1) << png << " differs from what the painter makes: run build/<preset>/ui_kit";
        const fs::path meta = png.string() + ".meta";
        if (UiKit::Meta(s).empty())
            EXPECT_FALSE(fs::exists(meta)) << meta;
        else
            EXPECT_EQ(Read(meta), UiKit::Meta(s)) << meta;
    }
}

TEST(UiKit, SlicedSpritesStretchWithoutSmear) {
    for (const UiKit::Sprite& s : UiKit::Sprites()) {
        if (s.border == glm::ivec4(0)) continue;
        const glm::ivec4 b = s.border;  // left, bottom, right, top
        ASSERT_LT(b.x + b.z, s.width) << s.name << " keeps a middle column to stretch";
        ASSERT_LE(b.y + b.w, s.height) << s.name << " (a bar may be exactly as tall as its two ends)";
        const auto px = UiKit::Render(s);
        // The colour as drawn: premultiplied, so clear pixels compare equal whatever colour they keep.
        auto at = [&](int x, int y) {
            const uint8_t* p = &px[(static_cast<size_t>(y) * s.width + x) * 4];
            return glm::ivec4(p[0] * p[3] / 255, p[1] * p[3] / 255, p[2] * p[3] / 255, p[3]);
        };
        auto same = [](glm::ivec4 a, glm::ivec4 c) {
            return glm::all(glm::lessThanEqual(glm::abs(a - c), glm::ivec4(1)));
        };
        // Every column of the stretched middle equals the first one, and (for sprites sliced in both
        // directions) every row of the middle band equals the first one.
        for (int y = 0; y < s.height; ++y)
            for (int x = b.x; x < s.width - b.z; ++x)
                ASSERT_TRUE(same(at(x, y), at(b.x, y))) << s.name << " at " << x << "," << y;
        if (b.y + b.w == 0) continue;
        for (int y = b.w; y < s.height - b.y; ++y)
            for (int x = 0; x < s.width; ++x)
                ASSERT_TRUE(same(at(x, y), at(x, b.w))) << s.name << " at " << x << "," << y;
    }
}

}  // namespace
