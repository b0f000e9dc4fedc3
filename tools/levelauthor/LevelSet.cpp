/*
 * Builds the level list in one pass: the collection kinds load first because authoring needs them,
 * then each recipe is parsed and authored on its own, and the results are sorted.
 */
#include "tools/levelauthor/LevelSet.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/json/JsonText.h"

namespace Tools {

namespace fs = std::filesystem;

namespace {
// A file that cannot be opened gives an empty string, not an error.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

bool LevelSet::Load(const fs::path& repo, std::string& error) {
    _levels.clear();
    _kinds = KindCatalog{};
    if (!_kinds.Load(repo / "assets", error)) return false;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(repo / "tools/levels", ec)) {
        if (entry.path().extension() != ".json") continue;
        Level level;
        level.name = entry.path().stem().string();
        level.recipe = entry.path();
        level.scene = repo / "assets/GameMain/Scenes/Level" / (level.name + ".scene");
        // The same bounded reader as the game's: a recipe is a few kilobytes.
        Json::Value recipe;
        std::string reason;
        if (!Json::Read(Read(entry.path()), recipe, reason))
            level.error = "not valid JSON (" + reason + ")";
        else
            AuthorLevel(recipe, _kinds, level.made, level.error);
        _levels.push_back(std::move(level));
    }
    // If the folder cannot be opened, the loop above runs zero times and the failure is reported
    // here.
    if (ec) {
        error = (repo / "tools/levels").string() + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified, so name breaks ties; a recipe that failed to parse keeps
    // tier 0 and sorts among the first.
    std::sort(_levels.begin(), _levels.end(), [](const Level& a, const Level& b) {
        return a.made.tier != b.made.tier ? a.made.tier < b.made.tier : a.name < b.name;
    });
    return true;
}

}  // namespace Tools
