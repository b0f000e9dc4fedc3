// A broken asset never leaves the game waiting in a loading state: the first load it cannot go on
// without is reported, naming the file and the object, for the app to end the run with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/GameEntry.h"

namespace {

namespace fs = std::filesystem;

// Replaces the whole file. Binary mode keeps "\n" and raw bytes as they are on every platform, and
// the temporary stream closes at the end of the statement, so the text is on disk before the
// caller goes on.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Swaps the first occurrence of `from` only; later ones stay as they are.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    const auto at = text.find(from);
    // ASSERT leaves this helper, not the test: the file then stays unbroken and the case goes on
    // to FirstFailure with the assertion already recorded as failed.
    ASSERT_NE(at, std::string::npos) << file << " has no '" << from << "'";
    text.replace(at, from.size(), to);
    Write(file, text);
}

// The game from its launch scene on assets broken by `breakIt`; the reported failure, after at most
// ten seconds of play.
std::string FirstFailure(const std::function<void(const fs::path&)>& breakIt,
                         const std::function<void()>& whilePlaying = {}) {
    // The process id keeps test processes that run side by side out of each other's folder. A
    // leftover folder has to go first, because fs::copy without an overwrite option fails on files
    // that already exist.
    const fs::path root = fs::temp_directory_path() / ("hole-broken-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(HOLE_SOURCE_ASSETS, root, fs::copy_options::recursive);
    breakIt(root / "GameMain");
    std::string failure;
    {
        Engine::WorldOptions o;
        o.assetRoot = root;
        Engine::World world(o);
        Engine::LogCapture quiet;
        world.RunLoadHooks();
        Engine::SceneManager::LoadScene("Assets/GameMain/Scenes/Launch.scene");
        // The failure is looked at before each frame, so one reported while the scene loads ends
        // the loop with no frame run.
        for (int i = 0; i < 600 && Engine::Application::loadFailure().empty(); ++i) {
            world.Frame(1.0 / 60);
            // Runs once, after frame 301, about five seconds in; a failure reported earlier ends
            // the loop before it is called.
            if (i == 300 && whilePlaying) whilePlaying();
        }
        // Copied to the outer string because this scope ends the world before its asset folder is
        // deleted.
        failure = Engine::Application::loadFailure();
    }
    fs::remove_all(root);
    return failure;
}

TEST(BrokenAsset, TheFirstLoadThatCannotSucceedIsReportedWithItsFileAndObject) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> breakIt;
        std::string expected;
    };
    // Each text is searched for inside the report, so it may be just the start of it. The first
    // case writes 14 characters, which is why the parser gives up at column 15.
    const Case cases[] = {
        {"a level scene that is not JSON",
         [](const fs::path& g) { Write(g / "Scenes/Level/Level1.scene", "{ \"objects\": ["); },
         "Assets/GameMain/Scenes/Level/Level1.scene: not valid JSON (line 1, column 15"},
        {"a level scene with a broken object",
         [](const fs::path& g) {
             // Still valid JSON: the object only gains a key, so the check of the keys has to
             // catch it, not the parser.
             Replace(g / "Scenes/Level/Level1.scene", "\"Walls\"", "\"Walls\", \"x\": 1");
         },
         "Assets/GameMain/Scenes/Level/Level1.scene: Level/Walls: unknown key 'x'"},
        {"a missing template", [](const fs::path& g) { fs::remove(g / "Entities/Player.prefab"); },
         "Assets/GameMain/Entities/Player.prefab: file not found"},
        {"a bad table row",
         [](const fs::path& g) {
             // Appended as the last row, so the 11 in the expected text depends on the length of
             // the shipped table. The tabs and the bytes FF and 01 come back escaped in the
             // report.
             std::ofstream(g / "DataTables/Entity.txt", std::ios::app) << "\tseven\t\xFF\x01\tX\n";
         },
         "Assets/GameMain/DataTables/Entity.txt:11: the data row does not parse: "
         "'\\x09seven\\x09\\xFF\\x01\\x09X'"},
        {"a gap in the level table",
         [](const fs::path& g) { Replace(g / "DataTables/Level.txt", "\t1\tthe beach\tLevel2\n", ""); },
         "Assets/GameMain/DataTables/Level.txt: level ids must run from 0 without gaps; 1 is missing."},
        {"a missing dictionary",
         [](const fs::path& g) { fs::remove(g / "Localization/English/Dictionaries/Default.txt"); },
         "Assets/GameMain/Localization/English/Dictionaries/Default.txt: file not found"},
        {"a missing config", [](const fs::path& g) { fs::remove(g / "Configs/DefaultConfig.txt"); },
         "Assets/GameMain/Configs/DefaultConfig.txt: file not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string failure = FirstFailure(c.breakIt);
        EXPECT_NE(failure.find(c.expected), std::string::npos) << failure;
        EXPECT_EQ(failure.find('\n'), std::string::npos) << "one line";
    }
}

TEST(BrokenAsset, ATextKeyThatNoDictionaryHoldsIsReportedWithTheDictionary) {
    // Nothing is broken on disk here. The key is asked for in mid-play, and the report has to
    // match as a whole, with the three dictionaries in this order.
    const std::string failure = FirstFailure(
        [](const fs::path&) {}, [] { Framework::GameEntry::Localization().GetString("Home.Nothing"); });
    EXPECT_EQ(
        failure,
        "Assets/GameMain/Configs/DefaultDictionary.txt, "
        "Assets/GameMain/Localization/English/Dictionaries/Builtin.txt, "
        "Assets/GameMain/Localization/English/Dictionaries/Default.txt: the dictionary key 'Home.Nothing' "
        "is missing");
}

// The counterpart of the broken cases: with untouched assets all 600 frames run and nothing is
// reported, so the failures above come from the breaks alone.
TEST(BrokenAsset, TheShippedAssetsLoadWithoutAFailure) {
    EXPECT_EQ(FirstFailure([](const fs::path&) {}), "");
}

}  // namespace
