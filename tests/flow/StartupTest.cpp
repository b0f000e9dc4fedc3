// From the launch scene to the game controller: the order of start-up, the language and variant rules,
// the health notice, the splash ad, the splash progress, and a level table too short to play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/setting/GameSettingSo.h"
#include "controller/Game.h"
#include "flow/procedures/ProcedureLaunch.h"
#include "flow/procedures/ProcedureMain.h"
#include "flow/procedures/ProcedurePreload.h"
#include "flow/procedures/ProcedureSplash.h"
#include "platform/bridge/RavSDKPlugDesktop.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/NullSoundBackend.h"
#include "ui/SplashView.h"

namespace {

using namespace KivGF;
using Framework::GameEntry;
using Framework::Language;

// Starts a world on the shipped assets and drives it. Launch may be called by hand to change
// settings before the first frame; otherwise RunUntil does it.
struct Boot {
    Engine::World world;
    explicit Boot(Engine::WorldOptions o = {}) : world(Options(std::move(o))) {}
    static Engine::WorldOptions Options(Engine::WorldOptions o) {
        // Only the root "assets" is swapped for the source assets. A root the test has set itself
        // is kept, as the one-row level table needs.
        if (o.assetRoot == "assets") o.assetRoot = HOLE_SOURCE_ASSETS;
        return o;
    }
    // Runs the load-time hooks and loads the launch scene; its procedures start with the next frame.
    void Launch() {
        // A second call does nothing, so RunUntil can follow a Launch made by hand without loading
        // the scene twice.
        if (launched) return;
        world.RunLoadHooks();
        Engine::SceneManager::LoadScene("Assets/GameMain/Scenes/Launch.scene");
        launched = true;
    }
    // Launches if not yet, then runs until `done` or the frame limit.
    template <class F>
    int RunUntil(F done, int limit = 2000) {
        Launch();
        int n = 0;
        // `done` is asked before each frame and once more after the last, so a test can also use
        // it to watch what happens frame by frame. The result is the number of frames run.
        // Reaching the limit raises no failure here; the caller's own checks have to notice it.
        while (!done() && n < limit) {
            world.Frame(1.0 / 60);
            ++n;
        }
        return n;
    }
    bool launched = false;
};

// Finds the first line that equals the text as a whole. The size of the list means it is not
// there, so callers compare the result with size().
size_t IndexOf(const std::vector<std::string>& lines, const std::string& text) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text) return i;
    return lines.size();
}

TEST(Startup, RunsFromLaunchThroughPreloadIntoTheFlowInOrder) {
    // Declared before the boot, so that lines logged while the world is built are captured too.
    Engine::LogCapture log;
    Boot boot;
    boot.RunUntil([] {
        // There is no game controller at first and its state machine comes later still, so both
        // are checked before the state is read.
        return Game::Instance() && Game::Instance()->Fsm &&
               Game::Instance()->Fsm->CurrentStateKey() == GameFsmState::GameFsmStateLoadPlayer;
    });
    const auto lines = log.Messages(Engine::LogLevel::Debug);
    const std::vector<std::string> order = {
        "Init language settings complete, current language is 'English'.",
        "Init sound settings complete.",
        "Editor resource mode detected.",
        "Load config 'Assets/GameMain/Configs/DefaultConfig.txt' OK.",
        "Load data table 'Assets/GameMain/DataTables/Entity.txt' OK.",
        "Load data table 'Assets/GameMain/DataTables/Level.txt' OK.",
        "Load data table 'Assets/GameMain/DataTables/UISound.txt' OK.",
        "Load dictionary 'Assets/GameMain/Localization/English/Dictionaries/Default.txt' OK.",
        "Game flow is in 'GameFsmStateLoadBaseLevel'.",
        "Game flow is in 'GameFsmStateHome'.",
        "Game flow is in 'GameFsmStateLoadLevel'.",
        "Game flow is in 'GameFsmStateLoadPlayer'."};
    size_t last = 0;
    // Other lines may stand between the expected ones; only the order counts. Found at 4 and then
    // at 9 passes, found at 9 and then at 4 fails.
    for (auto& text : order) {
        const size_t at = IndexOf(lines, text);
        ASSERT_LT(at, lines.size()) << "missing: " << text;
        EXPECT_GE(at, last) << "out of order: " << text;
        last = at;
    }
    const auto infoLines = log.Messages(Engine::LogLevel::Info);
    // An index equal to the size means the line is absent, which is what is wanted here.
    EXPECT_EQ(IndexOf(infoLines, "Game flow is in 'GameFsmStateHome'."), infoLines.size())
        << "where the flow is, is told at debug level";
    EXPECT_EQ(Game::Instance()->CurrentLevelName, "Level1");
}

TEST(Startup, TheSoundsOfTheGamePlayFromTheTablesThePreloadLoaded) {
    Engine::LogCapture log;
    Boot boot;
    boot.RunUntil([] {
        return Game::Instance() && Game::Instance()->Fsm &&
               Game::Instance()->Fsm->CurrentStateKey() == GameFsmState::GameFsmStateLoadPlayer;
    });
    auto& sound = GameEntry::Sound();
    // The cast to a reference throws if the game runs on another backend. `played` refers to the
    // backend's own list, so it grows with each sound below.
    auto& played = dynamic_cast<Framework::NullSoundBackend&>(sound.Backend()).played();
    const size_t before = played.size();  // the start-up's own sounds (its music among them)
    for (int id : {100, 101}) EXPECT_GT(sound.PlaySound(id), 0) << "sound " << id;
    for (int id : {100, 101, 102, 103}) EXPECT_GT(sound.PlayUISound(id), 0) << "UI sound " << id;
    EXPECT_GT(sound.PlayMusic(1), 0);
    // Two sounds, four UI sounds and one piece of music make 7, so the first new entry is at
    // `before` and the music at `before + 6`.
    ASSERT_EQ(played.size() - before, 7u);
    EXPECT_EQ(played[before].assetName, "Assets/GameMain/Sounds/CollectA.wav");
    EXPECT_EQ(played[before + 6].assetName, "Assets/GameMain/Music/Background.wav");
    EXPECT_EQ(log.Count("from data table"), 0);
}

// A stored name that is recognised wins over the device, and a language the game does not offer
// then becomes English. So "French" gives English even on a Chinese device, while "no such
// language" is not recognised and leaves the device's Chinese.
TEST(Startup, LanguageRules) {
    struct Case {
        Language device;
        const char* stored;
        Language expected;
    } cases[] = {{Language::English, nullptr, Language::English},
                 {Language::Japanese, nullptr, Language::English},
                 {Language::ChineseSimplified, nullptr, Language::ChineseSimplified},
                 {Language::English, "ChineseSimplified", Language::ChineseSimplified},
                 {Language::ChineseSimplified, "French", Language::English},
                 {Language::ChineseSimplified, "no such language", Language::ChineseSimplified}};
    for (auto& c : cases) {
        std::string stored = c.stored ? c.stored : "";
        // A null pointer means that nothing is stored, which is different from a stored empty
        // name.
        EXPECT_EQ(ProcedureLaunch::ChooseLanguage(c.device, c.stored ? &stored : nullptr), c.expected)
            << Framework::LanguageName(c.device) << " / " << stored;
    }
}

// The first two modes are each paired with the language for which OnlyCN would answer the
// opposite, so the cases show that these modes ignore the language.
TEST(Startup, HealthNoticeRule) {
    struct Case {
        AntiAddict mode;
        Language lang;
        bool shown;
    } cases[] = {{AntiAddict::AlwaysShow, Language::English, true},
                 {AntiAddict::AlwaysHide, Language::ChineseSimplified, false},
                 {AntiAddict::OnlyCN, Language::ChineseSimplified, true},
                 {AntiAddict::OnlyCN, Language::English, false}};
    for (auto& c : cases)
        EXPECT_EQ(ProcedureLaunch::ShowHealthNotice(static_cast<int>(c.mode), c.lang), c.shown);
}

TEST(Startup, StoredChineseWinsAndPackagedResourcesGetTheVariant) {
    Engine::LogCapture log;
    Boot boot;
    // Launched by hand: the settings can be reached once the scene has loaded, and the procedures
    // read them only from the next frame on. Changes made after the first frame could come too
    // late.
    boot.Launch();
    GameEntry::Setting().SetString("Setting.Language", "ChineseSimplified");
    // Leaves the editor mode, so that the start-up takes the path of packaged resources, where the
    // variant is set.
    GameEntry::Base().EditorResourceMode = false;
    boot.RunUntil([] {
        auto* preload = GameEntry::Procedure().GetProcedure<ProcedurePreload>();
        // The null check comes first, or a missing procedure would equal a missing current one and
        // end the run at once.
        return preload && preload == GameEntry::Procedure().CurrentProcedure();
    });
    EXPECT_TRUE(log.Contains("Init language settings complete, current language is 'ChineseSimplified'."));
    EXPECT_EQ(GameEntry::Resource().CurrentVariant(), "zh-cn");
    EXPECT_TRUE(log.Contains("Init current variant complete."));
    EXPECT_TRUE(log.Contains("Package resource mode detected."));
    EXPECT_TRUE(log.Contains("Init resources complete."));
    SplashView* splash = SplashView::TryInstance();
    ASSERT_TRUE(splash);
    auto* health =
        splash->transform().Find("splash_health")->gameObject().GetComponent<Engine::CanvasGroup>();
    EXPECT_EQ(health->alpha(), 1.f) << "the shipped setting shows it for Chinese only";
    EXPECT_TRUE(splash->Simulating()) << "the resource initialisation switches the bar to simulated";
}

TEST(Startup, SplashAdIsAskedForOnceOneSecondAfterTheSplashStarts) {
    Boot boot;
    // -1 stands for "not seen yet", as the clock does not go below 0.
    double splashEntered = -1, adAsked = -1;
    int asks = 0;
    boot.RunUntil([&] {
        auto& procs = GameEntry::Procedure();
        // Takes the time of the first frame that finds the splash running, and keeps it.
        if (splashEntered < 0 && procs.CurrentProcedure() == procs.GetProcedure<ProcedureSplash>())
            splashEntered = boot.world.clock.time;
        int n = 0;
        // Counts the whole call list again on each pass, so `asks` ends up as the total and a
        // second request would show.
        for (auto& call : Bridge::RavSDKPlugDesktop::Current().calls()) n += call.method == "initRavSDK";
        if (n > asks && adAsked < 0) adAsked = boot.world.clock.time;
        asks = n;
        // Goes on past three seconds even when the main procedure is reached sooner, to leave time
        // for an unwanted second request.
        return procs.CurrentProcedure() == procs.GetProcedure<ProcedureMain>() && boot.world.clock.time > 3;
    });
    EXPECT_EQ(asks, 1);
    ASSERT_GE(splashEntered, 0);
    // Both times are read between frames, so each may be a little late; two frames are allowed for
    // that.
    EXPECT_NEAR(adAsked - splashEntered, 1.0, 1.0 / 30);
}

TEST(Startup, SplashProgressReachesOneOnlyWithTheFirstLevel) {
    Boot boot;
    boot.Launch();
    Engine::Ref<SplashView> splash = SplashView::TryInstance();
    ASSERT_TRUE(splash) << "on the launch scene";
    bool baseLoadedBeforeOne = false, completeEarly = false, simulatedBeforeMain = false;
    // The check doubles as a probe: each pass reads the scenes, the bar and the procedure between
    // the same two frames. The flags are only ever set, so a single frame is enough to leave its
    // mark.
    boot.RunUntil([&] {
        auto& procs = GameEntry::Procedure();
        const bool base =
            Engine::SceneManager::GetSceneByPath("Assets/GameMain/Scenes/Level/LevelBase.scene").isLoaded();
        const bool first =
            Engine::SceneManager::GetSceneByPath("Assets/GameMain/Scenes/Level/Level1.scene").isLoaded();
        const bool complete = splash && splash->LoadComplete();
        if (base && !complete) baseLoadedBeforeOne = true;
        // One frame with a complete bar and no first level is enough to fail the test.
        if (complete && !first) completeEarly = true;
        if (splash && splash->Simulating() &&
            procs.CurrentProcedure() == procs.GetProcedure<ProcedurePreload>())
            simulatedBeforeMain = true;
        return complete;
    });
    EXPECT_TRUE(baseLoadedBeforeOne) << "the base level loads first and does not finish the splash";
    EXPECT_FALSE(completeEarly) << "complete only once the first level scene has loaded";
    EXPECT_TRUE(simulatedBeforeMain) << "the splash procedure switches the bar to simulated";
    EXPECT_EQ(splash->RealProgressValue, 1.f);
}

TEST(Startup, ALevelTableWithOneRowStopsThePreloadWithAClearError) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("hole-assets-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(HOLE_SOURCE_ASSETS, root, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    // Opening without the append flag empties the copied table first. The line starting with # is
    // not counted as a row, so the error reports 1.
    std::ofstream(root / "GameMain/DataTables/Level.txt") << "#\tone level only\n\t0\tthe yard\tLevel1\n";
    Engine::LogCapture log;
    {
        Engine::WorldOptions o;
        o.assetRoot = root;
        Boot boot(o);
        // The condition is never met, so all 300 frames run. Five seconds later the preload is
        // still the current procedure, which shows that the start-up has stopped there.
        boot.RunUntil([] { return false; }, 300);
        EXPECT_EQ(GameEntry::Procedure().CurrentProcedure(),
                  GameEntry::Procedure().GetProcedure<ProcedurePreload>());
    }
    // Checked after the world has ended; the capture was declared outside its scope and still
    // holds the lines.
    EXPECT_TRUE(log.Has(
        Engine::LogLevel::Error,
        "Can not load data table 'Level' from 'Assets/GameMain/DataTables/Level.txt' with error message "
        "'The level table needs at least two rows, it has 1.'."))
        << "the table's name, then its path";
    fs::remove_all(root);
}

}  // namespace
