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

// Runs the validator over the assets below `root` and returns its reports as text. Run takes no
// path, so the world with that asset root has to exist while it works. The strings outlive the
// world, which ends with this function.
std::vector<std::string> Check(const fs::path& root) {
    Engine::WorldOptions o;
    o.assetRoot = root;
    Engine::World world(o);
    std::vector<std::string> out;
    for (auto& p : AssetValidator::Run()) out.push_back(p.ToString());
    return out;
}

// Swaps the first occurrence of `from` in a file and leaves later ones alone, so the pattern must
// be specific enough to hit the intended place first.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    const auto at = text.find(from);
    // If the shipped asset no longer contains the pattern, the test fails here with the file's
    // name. The assertion leaves only this helper, so the calling test carries on with that file
    // unchanged.
    ASSERT_NE(at, std::string::npos) << file << " has no '" << from << "'";
    text.replace(at, from.size(), to);
    // The temporary stream is closed at the end of the statement, so the new text is on disk
    // before the validator reads it.
    std::ofstream(file) << text;
}

TEST(AssetValidatorTest, ShippedAssetsHaveNoProblems) {
    // Comparing with an empty list, and not just asking for emptiness, makes a failure print the
    // problems found.
    EXPECT_EQ(Check(HOLE_SOURCE_ASSETS), std::vector<std::string>{});
}

TEST(AssetValidatorTest, DesignerMistakesAreNamedWithTheirFiles) {
    // The process id keeps test runs at the same time apart, and anything left under that name is
    // removed before copying. All mistakes go into this copy, never into the source assets.
    const fs::path root = fs::temp_directory_path() / ("hole-validate-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(HOLE_SOURCE_ASSETS, root, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    const fs::path g = root / "GameMain";
    Replace(g / "DataTables/Level.txt", "\t1\t", "\t10\t");                            // a gap in the ids
    Replace(g / "Scenes/Level/Level1.scene", "\"Walls\"", "\"Wall\"");                 // no Walls
    Replace(g / "Scenes/Level/Level1.scene", "\"ChineseSimplified\"", "\"English\"");  // one language only
    // Renaming one key gives two reports: Home.Tap is now missing in Chinese, and Home.Tapp is
    // missing in English.
    Replace(g / "Localization/ChineseSimplified/Dictionaries/Default.txt", "\tHome.Tap\t", "\tHome.Tapp\t");
    // Also two mistakes in one edit: the tagline is lost, and Home.Level now stands in the builtin
    // dictionary although the main one defines it too.
    Replace(g / "Localization/ChineseSimplified/Dictionaries/Builtin.txt", "\tSplash.Tagline\t",
            "\tHome.Level\t");
    fs::remove(g / "UI/UIForms/SettingForm.prefab");
    Replace(g / "DataTables/Entity.txt", "\t4003\t", "\t4004\t");  // no scale boost item
    Replace(g / "Entities/IncreaseItemCapacity.prefab", "\"isTrigger\": true", "\"isTrigger\": false");
    Replace(g / "Settings/CameraSetting.asset", "\"Assets/GameMain/Settings/Camera/FailView_Cpi.asset\"",
            "null");  // a view unset
    Replace(g / "Scenes/Level/LevelBase.scene", "\"tag\": \"MainCamera\"",
            "\"tag\": \"Untagged\"");  // no main camera
    // Splices an overrides list in behind the object's name. The pattern has no space after the
    // colon, so it depends on how the scene file is written. The worth is a string and the weight
    // a number, and each is reported separately.
    Replace(g / "Scenes/Level/Level1.scene", "\"name\":\"CoinCopper (0)\"",
            "\"name\":\"CoinCopper (0)\",\"overrides\":[{\"components\":[{\"type\":\"CollectionCoinCopper\","
            "\"fields\":{\"_worth\":\"-5\",\"_weight\":0}}]}]");  // sells for nothing, weighs nothing
    // The override renames the child at this path, so a lookup by its old name finds nothing.
    Replace(
        g / "Scenes/Level/Level1.scene", "\"name\":\"SellPoint\"",
        "\"name\":\"SellPoint\",\"overrides\":[{\"path\":\"MoneyStoack\",\"name\":\"Stack\"}]");  // no pile
    fs::remove(g / "Sounds/CollectB.wav");
    // The file still exists but no longer holds sound data, which must be told apart from the
    // missing file made one line above.
    std::ofstream(g / "UI/UISounds/Click.wav") << "not a sound";
    const auto problems = Check(root);
    // The reports are already held as strings, so the copy can go before the checks, and a failed
    // check leaves no files behind.
    fs::remove_all(root);

    // Looks for a piece of text in any report, so the order of the reports and the rest of each
    // message do not matter here.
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
        has("ChineseSimplified/Dictionaries/Builtin.txt: Splash.Tagline: key missing (English has it)"));
    EXPECT_TRUE(
        has("English/Dictionaries/Default.txt: Home.Level: key also known before the dictionary loads"))
        << "the main dictionary would refuse it";
    // A missing file is reported against the table row that names it, so a designer knows which
    // entry to correct.
    EXPECT_TRUE(
        has("Assets/GameMain/DataTables/UIForm.txt: row 103: Assets/GameMain/UI/UIForms/SettingForm.prefab: "
            "file not found"));
    EXPECT_TRUE(has("Assets/GameMain/DataTables/Entity.txt: no row 4003 (scale boost item)"));
    EXPECT_TRUE(
        has("Assets/GameMain/Entities/IncreaseItemCapacity.prefab: IncreaseItemCapacity: no trigger "
            "collider on the root"));
    EXPECT_TRUE(has("Assets/GameMain/Settings/CameraSetting.asset: FailView_Cpi: the view is not set"));
    EXPECT_TRUE(
        has("Assets/GameMain/Scenes/Level/LevelBase.scene: CameraRig/Yaw/Pitch/CameraPoint: no camera "
            "tagged \"MainCamera\" at the camera point"));
    EXPECT_TRUE(
        has("Assets/GameMain/DataTables/Sound.txt: row 101: Assets/GameMain/Sounds/CollectB.wav: file not "
            "found"));
    EXPECT_TRUE(
        has("Assets/GameMain/DataTables/UISound.txt: row 101: Assets/GameMain/UI/UISounds/Click.wav: not a "
            "WAV file"));
    EXPECT_TRUE(
        has("Level1.scene: Level/Collections/CoinCopper (0): the worth \"-5\" is no positive number"));
    EXPECT_TRUE(has("Level1.scene: Level/Collections/CoinCopper (0): the weight 0 is below 1"));
    EXPECT_TRUE(has("Level1.scene: Level/SellPoint: the sell point has no \"MoneyStoack\""));
    // The exact count catches reports beyond the expected ones, which the text searches alone
    // would let pass.
    EXPECT_EQ(problems.size(), 18u) << ::testing::PrintToString(problems);
}

TEST(AssetValidatorTest, EachProblemNamesItsFileOnce) {
    const fs::path root = fs::temp_directory_path() / ("hole-validate-once-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(HOLE_SOURCE_ASSETS, root, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    // Opening the stream empties the file first, so the broken text replaces the whole scene.
    std::ofstream(root / "GameMain/Scenes/Level/Level2.scene") << "{ not json";
    fs::remove(root / "GameMain/Settings/GameSetting.asset");
    const auto problems = Check(root);
    fs::remove_all(root);

    // The launch scene names the settings asset as well: it cannot build without it.
    ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
    // The reports are read by position, so their order is part of the check: the launch scene, the
    // level scene, then the settings asset. The two edits give three reports because the removed
    // asset is reported for itself and for the scene that refers to it.
    EXPECT_TRUE(
        problems[0].starts_with("Assets/GameMain/Scenes/Launch.scene: GameSetting: GameSetting.Setting: "
                                "Assets/GameMain/Settings/GameSetting.asset: file not found"))
        << problems[0];
    EXPECT_TRUE(problems[1].starts_with("Assets/GameMain/Scenes/Level/Level2.scene: not valid JSON"))
        << problems[1];
    EXPECT_TRUE(problems[2].starts_with("Assets/GameMain/Settings/GameSetting.asset: file not found"))
        << problems[2];
}

TEST(AssetValidatorTest, StartScenesConfigAndProjectSettingsAreCheckedToo) {
    const fs::path root = fs::temp_directory_path() / ("hole-validate-start-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(HOLE_SOURCE_ASSETS, root, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    Replace(root / "ProjectSettings/Layers.json", "\"4\"", "\"4294967300\"");  // 2^32 + 4 is not layer 4
    // Puts a word in front of the numbers, so the list has a wrong type and one entry too many.
    Replace(root / "ProjectSettings/Physics.json", "\"gravity\": [", "\"gravity\": [\"down\", ");
    Replace(root / "GameMain/Scenes/Launch.scene", "{", "[");
    // The layer is 2^32, which would become a valid 0 if it were cut to 32 bits; the report must
    // show the full number.
    std::ofstream(root / "GameMain/Scenes/Level/LevelBase.scene")
        << R"({"objects":[{"name":"Sky","layer":4294967296}]})";
    // Appended, so the existing rows stay valid. The leading tab makes an empty first column, then
    // come the name and the value: three columns where four are needed.
    std::ofstream(root / "GameMain/Configs/DefaultConfig.txt", std::ios::app) << "\tGame.Speed\t3\n";
    const auto problems = Check(root);
    fs::remove_all(root);
    // The config message is looked for in two pieces, so the text between the file name and the
    // complaint is left open. No count is checked here, so further reports caused by the same
    // edits do not fail the test.
    for (const char* expected : {
             "ProjectSettings/Layers.json: layer '4294967300' must be a number 0..31 with a name.",
             "ProjectSettings/Physics.json: gravity must be [x, y, z].",
             "Assets/GameMain/Scenes/Launch.scene: not valid JSON (",
             "Assets/GameMain/Scenes/Level/LevelBase.scene: Sky: layer: unknown layer 4294967296",
             "Assets/GameMain/Configs/DefaultConfig.txt:",
             ": a config row has 4 columns (empty, name, comment, value), this one has 3.",
         }) {
        bool found = false;
        for (auto& p : problems) found |= p.find(expected) != std::string::npos;
        EXPECT_TRUE(found) << expected << " in " << ::testing::PrintToString(problems);
    }
}

}  // namespace
