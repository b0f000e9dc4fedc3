// Paints the game's UI sprites into assets/GameMain/UI/Sprites/ (tools/UiKit.h has the set).
//   ui_kit [--check] [--sheet FILE] [REPO]
// With --check nothing is written: the exit status is 1 when a sprite or its .meta differs from what
// the painter makes (pixels may differ by one step, for another machine's rounding). --sheet writes a
// picture of the whole set instead.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/PngFile.h"
#include "tools/UiKit.h"

namespace fs = std::filesystem;
using Tools::UiKit;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Matches(const fs::path& png, const UiKit::Sprite& s, const std::vector<uint8_t>& made) {
    int w = 0, h = 0;
    std::vector<uint8_t> shipped;
    std::string error;
    if (!Tools::PngFile::Read(png, w, h, shipped, error) || w != s.width || h != s.height) return false;
    for (size_t i = 0; i < made.size(); ++i)
        if (std::abs(static_cast<int>(made[i]) - static_cast<int>(shipped[i])) > 1) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::string sheet;
    fs::path repo = HOLE_SOURCE_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check")
            check = true;
        else if (a == "--sheet" && i + 1 < argc)
            sheet = argv[++i];
        else
            repo = a;
    }
    std::string error;
    if (!sheet.empty()) {
        int w = 0, h = 0;
        const auto pixels = UiKit::ContactSheet(w, h);
        if (!Tools::PngFile::Write(sheet, w, h, pixels, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        std::printf("%s\n", sheet.c_str());
        return 0;
    }
    const fs::path folder = repo / UiKit::kFolder;
    if (!check) fs::create_directories(folder);
    int status = 0;
    for (const UiKit::Sprite& s : UiKit::Sprites()) {
        const fs::path png = folder / (s.name + ".png");
        const fs::path meta = folder / (s.name + ".png.meta");
        const auto pixels = UiKit::Render(s);
        const std::string metaText = UiKit::Meta(s);
        if (check) {
            const bool metaOk = metaText.empty() ? !fs::exists(meta) : Read(meta) == metaText;
            if (!Matches(png, s, pixels) || !metaOk) {
                std::fprintf(stderr, "%s is not what the painter makes; run ui_kit\n", png.c_str());
                status = 1;
            }
            continue;
        }
        if (!Tools::PngFile::Write(png, s.width, s.height, pixels, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        if (metaText.empty())
            fs::remove(meta);
        else
            std::ofstream(meta, std::ios::binary) << metaText;
        std::printf("%s\n", png.c_str());
    }
    return status;
}
