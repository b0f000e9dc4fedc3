// Turns the level recipes in tools/levels/ into the level scenes of assets/GameMain/Scenes/Level/.
//   level_author [--check] [REPO]
// With --check nothing is written: the exit status is 1 when a scene differs from its recipe.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/json/JsonText.h"
#include "tools/LevelRecipe.h"

namespace fs = std::filesystem;

namespace {
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    fs::path repo = HOLE_SOURCE_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check")
            check = true;
        else
            repo = a;
    }
    int status = 0;
    for (auto& entry : fs::directory_iterator(repo / "tools/levels")) {
        if (entry.path().extension() != ".json") continue;
        Json::Value recipe;
        std::string error;
        const bool parsed = Json::Read(Read(entry.path()), recipe, error);
        if (!parsed) error = "not valid JSON (" + error + ")";
        const std::string scene = parsed ? Tools::AuthorLevel(recipe, error) : "";
        if (scene.empty()) {
            std::fprintf(stderr, "%s: %s\n", entry.path().c_str(), error.c_str());
            status = 2;
            continue;
        }
        const fs::path out =
            repo / "assets/GameMain/Scenes/Level" / (entry.path().stem().string() + ".scene");
        if (check) {
            if (Read(out) != scene) {
                std::fprintf(stderr, "%s is not what %s makes; run level_author\n", out.c_str(),
                             entry.path().c_str());
                status = status ? status : 1;
            }
            continue;
        }
        std::ofstream(out, std::ios::binary) << scene;
        std::printf("%s\n", out.c_str());
    }
    return status;
}
