// The automatic player on the shipped game: it plays the first level through with nothing but a
// finger, and says where it is stuck and why instead of spinning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/HeadlessLoop.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/gameplay/ShippedGame.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Other checkouts on this machine may run the same tests at the same time: a folder of this process.
fs::path Fresh(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("hole-autoplay-test-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct Played {
    int status = -1, frames = 0;
    Json summary;
};

// `plug`: the simulated ad network's settings for the run (RavSDKPlug.json), if any.
Played Autoplay(const std::string& name, int levels, int frameLimit, const std::string& plug = "") {
    const fs::path dir = Fresh(name);
    if (!plug.empty()) {
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / "RavSDKPlug.json") << plug;
    }
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.levels = levels;
    o.frames = frameLimit;
    o.logLevel = "warning";
    o.dataDir = (dir / "data").string();
    o.summary = (dir / "summary.json").string();
    HeadlessLoop loop(o);
    std::string error;
    EXPECT_TRUE(loop.Start(error)) << error;
    while (loop.Step()) {
    }
    Played r;
    r.status = loop.Finish();
    r.frames = loop.played();
    std::ifstream in(o.summary);
    r.summary = Json::parse(in, nullptr, false);
    return r;
}

// Whether a form template of the shipped assets has an object of that name or a component of that type.
bool FormHas(const std::string& form, const std::string& what) {
    std::ifstream in(fs::path(HOLE_SOURCE_ASSETS) / "GameMain/UI/UIForms" / (form + ".prefab"));
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    return text.find(what) != std::string::npos;  // a component, an object or a placed template
}

TEST(AutoPlayer, FinishesTheFirstLevelWithOneFingerWithinTwoMinutesOfPlay) {
    const Played r = Autoplay("level1", 1, 7200);
    ASSERT_TRUE(r.summary.is_object());
    EXPECT_EQ(r.status, 0);
    EXPECT_LT(r.frames, 7200);
    ASSERT_EQ(r.summary["levels"].size(), 1u);
    const Json& l = r.summary["levels"][0];
    EXPECT_TRUE(l["finished"].get<bool>());
    EXPECT_GE(l["collectedShare"].get<double>(), 0.9);
    EXPECT_GT(l["sold"]["total"].get<int>(), 0) << "it sold a full hole";
    EXPECT_GT(l["moneyCredited"].get<int>(), 0) << "it drove over the money";
    // The capacity the summary keeps is the largest, after the upgrades; the first hole's is the base.
    std::ifstream settings(fs::path(HOLE_SOURCE_ASSETS) / "GameMain/Settings/GameSetting.asset");
    const int firstCapacity = Json::parse(settings, nullptr, false).value("BaseCapacityValue", 0);
    ASSERT_GT(firstCapacity, 0);
    EXPECT_GE(l["hole"]["peakWeight"].get<int>(), firstCapacity) << "the hole was full";
    EXPECT_EQ(r.summary["shownLevelId"], 2) << "the crossing into level 2 is saved";
    EXPECT_TRUE(r.summary["stopped"].is_null());
}

// The screens the player taps land one by one; each test waits for its screen.
TEST(AutoPlayer, BuysUpgradesInTheUpgradeZone) {
    if (!FormHas("HomeForm", "UpgradeView"))
        GTEST_SKIP() << "pending: the home form has no upgrade panel yet";
    const Played r = Autoplay("upgrades", 1, 7200);
    const Json& u = r.summary["levels"][0]["upgrades"];
    EXPECT_GT(u["total"].get<int>(), 0);
    EXPECT_NE(r.summary["levels"][0]["gold"]["spent"], "0");
}

TEST(AutoPlayer, TakesTheBoostItemsOfTheFirstLevel) {
    if (!FormHas("HomeForm", "IncreaseDialog"))
        GTEST_SKIP() << "pending: the home form has no boost dialog yet";
    const Played r = Autoplay("boosts", 1, 7200);
    const Json& b = r.summary["levels"][0]["boosts"];
    EXPECT_GT(b["Capacity"].get<int>() + b["Scale"].get<int>(), 0);
}

// From the second level on a boost costs a video: with none ready the player closes the dialog and goes
// on, and pays for its upgrades with gold only.
TEST(AutoPlayer, ClosesTheBoostDialogWhenNoVideoIsReady) {
    const Played r = Autoplay("novideo", 2, 30000, R"({"videoReady": false})");
    ASSERT_TRUE(r.summary.is_object());
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.summary["stopped"].is_null()) << r.summary["stopped"];
    ASSERT_EQ(r.summary["levels"].size(), 2u);
    const Json& l = r.summary["levels"][1];
    EXPECT_TRUE(l["finished"].get<bool>());
    EXPECT_EQ(l["boosts"]["Capacity"].get<int>() + l["boosts"]["Scale"].get<int>(), 0);
    EXPECT_EQ(r.summary["totals"]["upgrades"]["total"].get<int>(),
              r.summary["totals"]["upgrades"]["Speed"]["gold"].get<int>() +
                  r.summary["totals"]["upgrades"]["Scale"]["gold"].get<int>() +
                  r.summary["totals"]["upgrades"]["Capacity"]["gold"].get<int>());
    EXPECT_LT(l["longestIdleSeconds"].get<double>(), 20) << "it did not stand on an item waiting";
}

// Until the success form has its continue button, a stand-in with the button's name and what it does
// stands on the screen while the level is done: the player finds it by its name and taps it.
class StandInContinue {
public:
    void AfterFrame() {
        const bool done = ShippedGame::State() == KivGF::GameFsmState::GameFsmStateGoNext;
        if (!_root && done) Make();
        if (_root) _root->SetActive(done);
    }

private:
    void Make() {
        _root = Engine::GameObject::Create("StandInSuccess");
        _root->AddComponent<Engine::Canvas>()->sortingOrder = 100;
        _root->AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject* button = Engine::GameObject::Create("ButtonContinue", &_root->transform());
        auto* rect = button->AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta({400, 150});
        rect->SetAnchoredPosition({0, -400});
        button->AddComponent<Engine::Image>();
        button->AddComponent<Engine::Button>()->onClick.Add([] { KivGF::Game::Instance()->Finish(); });
    }
    Engine::GameObject* _root = nullptr;
};

TEST(AutoPlayer, ContinuesFromTheSuccessFormIntoTheNextLevel) {
    const fs::path dir = Fresh("two");
    Options o;
    o.autoplay = true;
    o.levels = 2;
    o.frames = 30000;
    o.logLevel = "warning";
    o.dataDir = (dir / "data").string();
    o.summary = (dir / "summary.json").string();
    HeadlessLoop loop(o);
    std::string error;
    ASSERT_TRUE(loop.Start(error)) << error;
    StandInContinue standIn;
    const bool real = FormHas("SuccessForm", "ButtonContinue");
    while (loop.Step())
        if (!real) standIn.AfterFrame();
    EXPECT_EQ(loop.Finish(), 0);
    std::ifstream in(o.summary);
    const Json s = Json::parse(in, nullptr, false);
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["levelsFinished"], 2);
    EXPECT_EQ(s["shownLevelId"], 3);
    ASSERT_EQ(s["levels"].size(), 2u);
    EXPECT_EQ(s["levels"][1]["name"], "Level2");
    EXPECT_GE(s["levels"][1]["collectedShare"].get<double>(), 0.9);
}

class StuckPlayer : public ShippedGame::Fixture {};

TEST_F(StuckPlayer, SaysWhereAndWhyThenStops) {
    AutoPlayer player(*input, {1080, 1920}, {/*stallSeconds=*/2, /*giveUpSeconds=*/5});
    std::vector<std::string> notes;
    player.OnNote = [&](const std::string& text) { notes.push_back(text); };
    for (int i = 0; i < 600 && ShippedGame::State() != KivGF::GameFsmState::GameFsmStatePlaying; ++i) {
        player.BeforeFrame();
        world.Frame(kFrame);
    }
    ASSERT_EQ(ShippedGame::State(), KivGF::GameFsmState::GameFsmStatePlaying)
        << "its first touch starts play";
    mover().SetStopMove(true);  // the joystick moves nothing now: no swallow, no sale, no gold
    const glm::vec3 at = hole().transform().position();
    for (int i = 0; i < 6 * 60 && !player.GaveUp(); ++i) {
        player.BeforeFrame();
        world.Frame(kFrame);
    }
    ASSERT_TRUE(player.GaveUp());
    ASSERT_GE(notes.size(), 2u);
    EXPECT_NE(notes.front().find("no progress for 2 s"), std::string::npos) << notes.front();
    EXPECT_NE(notes.front().find("in Level1"), std::string::npos) << notes.front();
    EXPECT_NE(notes.front().find(fmt::format("({:.1f}, {:.1f})", at.x, at.z)), std::string::npos)
        << notes.front();
    EXPECT_NE(player.GaveUpReason().find("no progress for 5 s"), std::string::npos) << player.GaveUpReason();
    EXPECT_NE(player.GaveUpReason().find("while"), std::string::npos) << "and what it was doing";
    for (int i = 0; i < 2; ++i) {  // the lifted finger's last report
        player.BeforeFrame();
        world.Frame(kFrame);
    }
    EXPECT_EQ(Engine::Input::touchCount(), 0) << "the finger is off the screen";
}

TEST_F(StuckPlayer, SaysSoWhenTheFlowWaitsWithNothingToTap) {
    AutoPlayer player(*input, {1080, 1920}, {/*stallSeconds=*/3, /*giveUpSeconds=*/100});
    std::vector<std::string> notes;
    player.OnNote = [&](const std::string& text) { notes.push_back(text); };
    for (int i = 0; i < 600 && ShippedGame::State() != KivGF::GameFsmState::GameFsmStatePlaying; ++i) {
        player.BeforeFrame();
        world.Frame(kFrame);
    }
    ASSERT_EQ(ShippedGame::State(), KivGF::GameFsmState::GameFsmStatePlaying);
    game().CollectNextEnough();  // on over the bridge; then the success form
    bool closed = false;
    for (int i = 0; i < 20 * 60 && !player.GaveUp(); ++i) {
        // Whatever the success form offers, it is gone: nothing is left to tap.
        if (!closed &&
            Framework::GameEntry::UI().HasUIForm("Assets/GameMain/UI/UIForms/SuccessForm.prefab")) {
            Framework::GameEntry::UI().CloseAllLoadedUIForms();
            closed = true;
        }
        player.BeforeFrame();
        world.Frame(kFrame);
    }
    ASSERT_TRUE(player.GaveUp());
    EXPECT_EQ(ShippedGame::State(), KivGF::GameFsmState::GameFsmStateGoNext);
    EXPECT_NE(player.GaveUpReason().find("GameFsmStateGoNext after Level1"), std::string::npos)
        << player.GaveUpReason();
    ASSERT_FALSE(notes.empty());
    EXPECT_NE(notes.back().find("stopping"), std::string::npos) << notes.back();
}

}  // namespace
