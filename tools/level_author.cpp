// Turns the level recipes in tools/levels/ into the level scenes of assets/GameMain/Scenes/Level/, and
// prints each level's balance line (see LevelBalance.h).
//   level_author [--check] [--markdown] [REPO]
// With --check nothing is written: the exit status is 1 when a scene differs from its recipe. With
// --markdown the balance is printed as the README's tables instead of lines.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "base/setting/GameSetting.h"
#include "platform/engine/World.h"
#include "platform/engine/scene/SettingsAsset.h"
#include "tools/levelauthor/LevelBalance.h"
#include "tools/levelauthor/LevelSet.h"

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
    bool check = false, markdown = false;
    fs::path repo = HOLE_SOURCE_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check")
            check = true;
        else if (a == "--markdown")
            markdown = true;
        else
            repo = a;
    }
    Engine::WorldOptions o;
    o.assetRoot = repo / "assets";
    Engine::World world(o);
    std::string error;
    Tools::LevelSet set;
    auto settings = Engine::LoadSettingsAsset<KivGF::GameSettingSo>(KivGF::GameSetting::kAssetPath, error);
    float ring = 0;
    if (!settings || !Tools::BalanceSheet::ReadOpening(o.assetRoot, ring, error) || !set.Load(repo, error)) {
        std::fprintf(stderr, "level_author: %s\n", error.c_str());
        return 2;
    }
    int status = 0;
    Tools::BalanceSheet sheet(*settings, ring);
    std::vector<Tools::LevelBalance> balance;
    for (const auto& level : set.Levels()) {
        if (!level.error.empty()) {
            std::fprintf(stderr, "%s: %s\n", level.recipe.c_str(), level.error.c_str());
            status = 2;
            continue;
        }
        if (check) {
            if (Read(level.scene) != level.made.scene) {
                std::fprintf(stderr, "%s is not what %s makes; run level_author\n", level.scene.c_str(),
                             level.recipe.c_str());
                status = status ? status : 1;
            }
        } else {
            std::ofstream(level.scene, std::ios::binary) << level.made.scene;
        }
        balance.push_back(sheet.Add(level.name, level.made.tier, level.made.collections));
        if (!markdown) std::printf("%s\n", Tools::BalanceSheet::Line(balance.back()).c_str());
    }
    if (markdown) std::printf("%s", sheet.Markdown(set.Kinds(), balance).c_str());
    return status;
}
