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
#include "tools/levelauthor/RecipeFields.h"

namespace Bench {

inline constexpr int kNear = 400;      // coins where the hole plays, in every variant
inline constexpr float kLength = 420;  // metres: the shipped level's 240 hold about 4,000 coins

struct CoinRow {
    float z, x;  // coins evenly from -x to x
    int count;
};

// Copies of the scene's first collection along the rows, under "Level/Collections".
inline bool AddRows(nlohmann::ordered_json& scene, const std::vector<CoinRow>& rows, std::string& error) {
    if (rows.empty()) return true;
    nlohmann::ordered_json* collections = nullptr;
    for (auto& root : scene["objects"])
        if (root.value("name", "") == "Level")
            for (auto& child : root["children"])
                if (child.value("name", "") == "Collections") collections = &child;
    if (!collections || (*collections)["children"].empty()) {
        error = "the authored level has no collections to copy";
        return false;
    }
    auto& list = (*collections)["children"];
    const nlohmann::ordered_json first = list[0];
    const std::string stem =
        first["name"].get<std::string>().substr(0, first["name"].get<std::string>().find(" ("));
    for (const CoinRow& r : rows)
        for (int i = 0; i < r.count; ++i) {
            nlohmann::ordered_json coin = first;
            const float x =
                r.count == 1 ? 0 : -r.x + 2 * r.x * static_cast<float>(i) / static_cast<float>(r.count - 1);
            coin["name"] = stem + " (" + std::to_string(list.size()) + ")";
            coin["position"] = {x, first["position"][1], r.z};
            list.push_back(std::move(coin));
        }
    return true;
}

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
    const float apart = 2 * coin->footprint + 0.11f;  // centre to centre, a little more than 0.1 m clear
    recipe["size"][1] = kLength;
    const float halfWidth = recipe["size"][0].get<float>() / 2 - 0.1f - coin->footprint;  // inside the walls
    const int widest = static_cast<int>(2 * halfWidth / apart) + 1;
    std::vector<CoinRow> rows;
    // `n` coins in rows across the level, evenly spread over the stretches [from, to) of z.
    auto fill = [&](int n, std::initializer_list<std::pair<float, float>> stretches) {
        float length = 0;
        for (auto [from, to] : stretches) length += to - from;
        const float pitch = std::max(apart, std::sqrt(length * 2 * halfWidth / static_cast<float>(n)));
        std::vector<float> zs;
        for (auto [from, to] : stretches)
            for (float z = from; z < to; z += pitch) zs.push_back(z);
        int placed = 0;
        for (size_t r = 0; r < zs.size() && placed < n; ++r) {
            const int left = n - placed, rowsLeft = static_cast<int>(zs.size() - r);
            const int inRow = std::min((left + rowsLeft - 1) / rowsLeft, widest);
            rows.push_back({zs[r], inRow == 1 ? 0 : halfWidth, inRow});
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
                              {105, 128.8f},
                              {131.2f, 148.8f},
                              {151.2f, 179.6f},
                              {182.4f, kLength - 8}})) {
        error = "the level holds fewer coins this far apart";
        return {};
    }
    // The author takes at most its limit of collections; the rows beyond it are added to the scene
    // as copies of the first coin.
    auto groups = nlohmann::ordered_json::array();
    size_t authored = 0;
    for (int total = 0;
         authored < rows.size() && total + rows[authored].count <= Tools::RecipeFields::kMaxCount;
         total += rows[authored++].count) {
        const CoinRow& r = rows[authored];
        groups.push_back({{"template", coin->name},
                          {"line", {{"from", {-r.x, r.z}}, {"to", {r.x, r.z}}, {"count", r.count}}}});
    }
    recipe["groups"] = groups;
    Tools::AuthoredLevel made;
    if (!Tools::AuthorLevel(recipe, kinds, made, error)) return {};
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(made.scene);
    if (!AddRows(scene, {rows.begin() + static_cast<std::ptrdiff_t>(authored), rows.end()}, error)) return {};
    std::ofstream(root / "GameMain/Scenes/Level/Level10.scene") << scene.dump(1);
    return root;
}

}  // namespace Bench
