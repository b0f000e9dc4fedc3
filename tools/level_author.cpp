// Turns the level recipes in tools/levels/ into the level scenes of assets/GameMain/Scenes/Level/.
//   level_author [--check] [REPO]
// With --check nothing is written: the exit status is 1 when a scene differs from its recipe.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/LevelRecipe.h"

namespace fs = std::filesystem;

namespace {
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
const char* kUsage =
    "usage: level_author [--check] [REPO]\n"
    "  Writes REPO/assets/GameMain/Scenes/Level/<name>.scene from each recipe "
    "REPO/tools/levels/<name>.json.\n"
    "  --check  writes nothing; exits 1 when a scene is not what its recipe makes\n"
    "  REPO     the repository (default: the one this program was built from)\n";

// The recipes in name order, so that the output is the same on every machine.
bool Recipes(const fs::path& folder, std::vector<fs::path>& out) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    if (ec) return false;
    for (; it != end; it.increment(ec)) {
        if (ec) return false;
        if (it->path().extension() == ".json") out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    fs::path repo = HOLE_SOURCE_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--check") {
            check = true;
        } else if (a.starts_with("-")) {
            std::fprintf(stderr, "level_author: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        } else {
            repo = a;
        }
    }
    std::vector<fs::path> recipes;
    if (!Recipes(repo / "tools/levels", recipes)) {
        std::fprintf(stderr, "level_author: cannot read the recipe folder %s\n",
                     (repo / "tools/levels").c_str());
        return 2;
    }
    int status = 0;
    int matching = 0;
    for (const fs::path& path : recipes) {
        auto recipe = nlohmann::ordered_json::parse(Read(path), nullptr, false);
        std::string error;
        const std::string scene = recipe.is_discarded() ? "" : Tools::AuthorLevel(recipe, error);
        if (scene.empty()) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(),
                         recipe.is_discarded() ? "not valid JSON" : error.c_str());
            status = 2;
            continue;
        }
        const fs::path out = repo / "assets/GameMain/Scenes/Level" / (path.stem().string() + ".scene");
        if (check) {
            if (Read(out) != scene) {
                std::fprintf(stderr, "%s is not what %s makes; run level_author\n", out.c_str(),
                             path.c_str());
                status = status ? status : 1;
            } else {
                ++matching;
            }
            continue;
        }
        std::ofstream file(out, std::ios::binary);
        file << scene;
        if (!file.flush()) {
            std::fprintf(stderr, "%s: cannot be written\n", out.c_str());
            status = 2;
            continue;
        }
        std::printf("%s\n", out.c_str());
    }
    if (check && status == 0) std::printf("level_author: %d level scenes match their recipes\n", matching);
    return status;
}
