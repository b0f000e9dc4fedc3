// The asset check: the shipped assets pass, and each kind of designer mistake is named with its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "flow/AssetValidator.h"
#include "platform/engine/World.h"

namespace {

namespace fs = std::filesystem;
using KivGF::AssetValidator;

std::vector<std::string> Check(const fs::path& root) {
    Engine::WorldOptions o;
    o.assetRoot = root;
    Engine::World world(o);
    std::vector<std::string> out;
    for (auto& p : AssetValidator::Run()) out.push_back(p.ToString());
    return out;
}

void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " has no '" << from << "'";
    text.replace(at, from.size(), to);
    std::ofstream(file) << text;
}

TEST(AssetValidatorTest, ShippedAssetsHaveNoProblems) {
    EXPECT_EQ(Check(HOLE_SOURCE_ASSETS), std::vector<std::string>{});
}

TEST(AssetValidatorTest, DesignerMistakesAreNamedWithTheirFiles) {
    const fs::path root = fs::temp_directory_path() / ("hole-validate-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(HOLE_SOURCE_ASSETS, root, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    const fs::path g = root / "GameMain";
    Replace(g / "DataTables/Level.txt", "\t1\t", "\t2\t");                             // a gap in the ids
    Replace(g / "Scenes/Level/Level1.scene", "\"Walls\"", "\"Wall\"");                 // no Walls
    Replace(g / "Scenes/Level/Level1.scene", "\"ChineseSimplified\"", "\"English\"");  // one language only
    Replace(g / "Localization/ChineseSimplified/Dictionaries/Default.txt", "\tHome.Tap\t", "\tHome.Tapp\t");
    fs::remove(g / "UI/UIForms/SettingForm.prefab");
    const auto problems = Check(root);
    fs::remove_all(root);

    auto has = [&](const std::string& text) {
        for (auto& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(
        has("Assets/GameMain/DataTables/Level.txt: level ids must run from 0 without gaps; 1 is missing"));
    EXPECT_TRUE(has("Assets/GameMain/Scenes/Level/Level1.scene: Level: no child named \"Walls\""));
    EXPECT_TRUE(has("Assets/GameMain/Scenes/Level/Level1.scene: Level: no NextItem for ChineseSimplified"));
    EXPECT_TRUE(has("ChineseSimplified/Dictionaries/Default.txt: Home.Tap: key missing (English has it)"));
    EXPECT_TRUE(has("English/Dictionaries/Default.txt: Home.Tapp: key missing (ChineseSimplified has it)"));
    EXPECT_TRUE(
        has("Assets/GameMain/DataTables/UIForm.txt: row 103: Assets/GameMain/UI/UIForms/SettingForm.prefab: "
            "file not found"));
    EXPECT_EQ(problems.size(), 6u) << ::testing::PrintToString(problems);
}

TEST(AssetValidatorTest, StartScenesConfigAndProjectSettingsAreCheckedToo) {
    const fs::path root = fs::temp_directory_path() / ("hole-validate-start-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(HOLE_SOURCE_ASSETS, root, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    Replace(root / "ProjectSettings/Layers.json", "\"8\"", "\"4294967304\"");  // 2^32 + 8 is not layer 8
    Replace(root / "ProjectSettings/Physics.json", "[0, -9.81, 0]", "[0, -9.81]");
    Replace(root / "GameMain/Scenes/Launch.scene", "{", "[");
    std::ofstream(root / "GameMain/Scenes/Level/LevelBase.scene")
        << R"({"objects":[{"name":"Sky","layer":4294967296}]})";
    std::ofstream(root / "GameMain/Configs/DefaultConfig.txt", std::ios::app) << "\tGame.Speed\t3\n";
    const auto problems = Check(root);
    fs::remove_all(root);
    const std::vector<std::string> expected = {
        "ProjectSettings/Layers.json: layer '4294967304' must be a number 0..31 with a name.",
        "ProjectSettings/Physics.json: gravity must be [x, y, z].",
        "Assets/GameMain/Scenes/Launch.scene: not valid JSON (",
        "Assets/GameMain/Scenes/Level/LevelBase.scene: Sky: layer: unknown layer 4294967296",
        "Assets/GameMain/Configs/DefaultConfig.txt:5: a config row has 4 columns",
    };
    ASSERT_GE(problems.size(), expected.size()) << ::testing::PrintToString(problems);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(problems[i].starts_with(expected[i])) << problems[i];
}

}  // namespace
