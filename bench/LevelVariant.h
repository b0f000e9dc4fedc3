#pragma once
// The largest shipped level with another number of collections: a copy of the asset folder whose
// Level10 is authored from its own recipe (ground, walls, obstacles, sell point, upgrade zone, next
// items, balance), made longer (kLength) so that 5,000 coins fit, with the collections replaced by
// `count` copper coins in rows 0.1 m or more apart: the same 400 near the start (z 31-57, where the
// hole plays), the rest spread evenly over the far stretches between the obstacles, where they rest
// until the hole comes. Every variant has the same ground; only the number of coins differs.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/levelauthor/KindCatalog.h"
#include "tools/levelauthor/LevelRecipe.h"

namespace Bench {

inline constexpr int kNear = 400;      // coins where the hole plays, in every variant
inline constexpr float kLength = 420;  // metres: the shipped level's 240 hold about 4,000 coins

// The copied folder, or empty with the reason in `error`.
inline std::filesystem::path MakeLevel10Variant(int count, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path source = HOLE_SOURCE_ASSETS;
    std::string pattern = (fs::temp_directory_path() / "hole-bench-assets-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "no temporary folder";
        return {};
    }
    const fs::path root = pattern;
    fs::copy(source, root, fs::copy_options::recursive);

    std::ifstream in(fs::path(HOLE_SOURCE_DIR) / "tools/levels/Level10.json");
    nlohmann::ordered_json recipe = nlohmann::ordered_json::parse(in, nullptr, false);
    if (recipe.is_discarded()) {
        error = "Level10.json does not read";
        return {};
    }
    Tools::KindCatalog kinds;
    if (!kinds.Load(root, error)) return {};
    const Tools::CollectionKind* coin = kinds.Find("CoinCopper");
    if (!coin) {
        error = "no CoinCopper template";
        return {};
    }
    auto groups = nlohmann::ordered_json::array();
    const float apart = 2 * coin->footprint + 0.11f;  // centre to centre, a little more than 0.1 m clear
    recipe["size"][1] = kLength;
    const float halfWidth = recipe["size"][0].get<float>() / 2 - 0.1f - coin->footprint;  // inside the walls
    const int widest = static_cast<int>(2 * halfWidth / apart) + 1;
    // `n` coins in rows across the level, evenly spread over the stretches [from, to) of z.
    auto fill = [&](int n, std::initializer_list<std::pair<float, float>> stretches) {
        float length = 0;
        for (auto [from, to] : stretches) length += to - from;
        const float pitch = std::max(apart, std::sqrt(length * 2 * halfWidth / static_cast<float>(n)));
        std::vector<float> rows;
        for (auto [from, to] : stretches)
            for (float z = from; z < to; z += pitch) rows.push_back(z);
        int placed = 0;
        for (size_t r = 0; r < rows.size() && placed < n; ++r) {
            const int left = n - placed, rowsLeft = static_cast<int>(rows.size() - r);
            const int inRow = std::min((left + rowsLeft - 1) / rowsLeft, widest);
            const float x = inRow == 1 ? 0 : halfWidth;
            groups.push_back({{"template", coin->name},
                              {"line", {{"from", {-x, rows[r]}}, {"to", {x, rows[r]}}, {"count", inRow}}}});
            placed += inRow;
        }
        return placed == n;
    };
    // Between the rows of pillars (1.4 m across at z 42, 50, ... 82), the central pillars at 103 and
    // 181 and the blocks at 130 and 150, clear of the next items at the far end.
    if (!fill(kNear, {{31, 40.7f}, {43.3f, 48.7f}, {51.3f, 56.7f}}) ||
        !fill(count - kNear, {{67.3f, 72.7f},
                              {75.3f, 80.7f},
                              {83.3f, 101.4f},
                              {104.6f, 128.8f},
                              {131.2f, 148.8f},
                              {151.2f, 179.6f},
                              {182.4f, kLength - 8}})) {
        error = "the level holds fewer coins this far apart";
        return {};
    }
    recipe["groups"] = groups;
    Tools::AuthoredLevel made;
    if (!Tools::AuthorLevel(recipe, kinds, made, error)) return {};
    std::ofstream(root / "GameMain/Scenes/Level/Level10.scene") << made.scene;
    return root;
}

}  // namespace Bench
