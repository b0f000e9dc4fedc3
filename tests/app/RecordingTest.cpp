// A session's input written down and played back: the same touches and keys, frame for frame, and a
// recorded automatic session replays to the same summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/HeadlessLoop.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/Recording.h"
#include "platform/engine/input/Input.h"

namespace {

namespace fs = std::filesystem;

// Other checkouts on this machine may run the same tests at the same time: a folder of this process.
fs::path Fresh(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("hole-recording-test-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// What the game's input saw in one frame.
std::string Seen(const Engine::InputFrame& f) {
    std::string s;
    for (const Engine::Touch& t : f.touches)
        s += fmt::format("[{} {} {} {}]", t.fingerId, static_cast<int>(t.phase), t.position.x, t.position.y);
    for (size_t k = 0; k < f.held.size(); ++k)
        if (f.held[k]) s += " " + std::string(Engine::KeyCodeName(static_cast<Engine::KeyCode>(k)));
    return s;
}

TEST(InputRecorder, PlaysBackWhatTheInputSawFrameForFrame) {
    // Fingers and keys as a person might give them, with the awkward cases: a tap lifted before its
    // first poll, a finger lifted and put down again in one frame, two fingers, a cancel, positions
    // that are no whole pixels.
    using Step = std::function<void(Engine::ScriptedInput&)>;
    const std::vector<std::pair<int, Step>> steps = {
        {1,
         [](auto& in) {
             in.FingerDown(0, {540, 500});
         }},
        {2,
         [](auto& in) {
             in.FingerMove(0, {615.25f, 500.5f});
         }},
        {3, [](auto& in) { in.Press(Engine::KeyCode::M); }},
        {4,
         [](auto& in) {
             in.FingerDown(1, {100, 1800}), in.FingerUp(1);
         }},
        {6,
         [](auto& in) {
             in.FingerUp(0), in.FingerDown(0, {300, 300});
         }},
        {7,
         [](auto& in) {
             in.Release(Engine::KeyCode::M), in.FingerMove(0, {1.0f / 3, 299});
         }},
        {9, [](auto& in) { in.FingerCancel(0); }},
        {10,
         [](auto& in) {
             in.FingerDown(2, {10, 10});
         }},
        {12, [](auto& in) { in.FingerUp(2); }},
    };
    auto live = std::make_unique<Engine::ScriptedInput>();
    Engine::ScriptedInput& fingers = *live;
    InputRecorder recorder(std::move(live));
    std::vector<std::string> original;
    Engine::InputFrame frame;
    for (int f = 1; f <= 14; ++f) {
        for (auto& [at, step] : steps)
            if (at == f) step(fingers);
        recorder.SetFrame(f);
        recorder.Poll(frame);
        original.push_back(Seen(frame));
    }
    std::string error;
    auto script = InputScript::FromJson({{"pixels", true}, {"events", recorder.Events()}}, "recorded", error);
    ASSERT_TRUE(script) << error;
    Engine::ScriptedInput replay;
    Engine::InputFrame again;
    for (int f = 1; f <= 14; ++f) {
        script->Apply(f, replay);
        replay.Poll(again);
        EXPECT_EQ(Seen(again), original[f - 1]) << "frame " << f;
    }
}

TEST(Recording, KeepsFrameTimesAndStartFilesAndRefusesWhatIsNoRecording) {
    const fs::path dir = Fresh("file");
    std::ofstream(dir / "settings.json") << "{\"Setting.UserData\":{\"Gold\":\"7\"}}";
    Recording r;
    r.seed = 42;
    r.screen = {720, 1280};
    r.language = "zh";
    for (double s : {0.016, 0.016, 0.02, 0.016}) r.AddFrameSeconds(s);
    r.frames = 4;
    r.ReadStart(dir.string());
    r.events = {{{"frame", 1}, {"finger", 0}, {"down", {1, 2}}}};
    std::string error;
    ASSERT_TRUE(r.Write((dir / "rec.json").string(), error)) << error;
    Recording back;
    ASSERT_TRUE(Recording::Load((dir / "rec.json").string(), back, error)) << error;
    EXPECT_EQ(back.seed, 42u);
    EXPECT_EQ(back.screen, glm::ivec2(720, 1280));
    EXPECT_EQ(back.language, "zh");
    for (int f = 1; f <= 5; ++f) EXPECT_EQ(back.FrameSeconds(f), r.FrameSeconds(f)) << f;
    EXPECT_EQ(back.FrameSeconds(3), 0.02);
    EXPECT_EQ(back.events, r.events);
    const fs::path target = Fresh("file-target");
    ASSERT_TRUE(back.WriteStart(target.string(), error)) << error;
    std::ifstream copied(target / "settings.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}),
              "{\"Setting.UserData\":{\"Gold\":\"7\"}}");
    EXPECT_FALSE(fs::exists(target / "RavSDKPlug.json")) << "a file that was not there is not made";

    for (const char* bad :
         {"[]", "{\"events\":[]}", "{\"recording\":1,\"seed\":1,\"frames\":3,\"events\":[]}",
          "{\"recording\":1,\"seed\":1,\"frames\":3,\"screen\":[9,9],\"events\":[]}"}) {
        std::ofstream(dir / "bad.json") << bad;
        EXPECT_FALSE(Recording::Load((dir / "bad.json").string(), back, error)) << bad;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    }
}

// Plays a headless session with the options; its summary.
nlohmann::ordered_json Play(Options o) {
    o.headless = true;
    o.logLevel = "warning";
    HeadlessLoop loop(o);
    std::string error;
    EXPECT_TRUE(loop.Start(error)) << error;
    while (loop.Step()) {
    }
    EXPECT_EQ(loop.Finish(), 0);
    std::ifstream in(o.summary);
    return nlohmann::ordered_json::parse(in, nullptr, false);
}

TEST(Recording, AnAutomaticSessionReplaysToTheSameSummary) {
    const fs::path dir = Fresh("session");
    Options rec;
    rec.autoplay = true;
    rec.frames = 2700;  // 45 s: a sale, taps on the upgrade panel and on the boost dialog
    rec.seed = 7;
    rec.dataDir = (dir / "data").string();
    rec.record = (dir / "session.json").string();
    rec.summary = (dir / "recorded.json").string();
    const auto recorded = Play(rec);
    ASSERT_TRUE(recorded.is_object());
    ASSERT_FALSE(recorded["levels"].empty());
    const auto& first = recorded["levels"][0];
    EXPECT_GT(first["swallowed"]["total"].get<int>(), 5) << "the session played";
    EXPECT_GT(first["upgrades"]["total"].get<int>(), 0) << "it tapped the upgrade panel";
    EXPECT_GT(first["boosts"]["Capacity"].get<int>() + first["boosts"]["Scale"].get<int>(), 0)
        << "it tapped the boost dialog";

    Options rep;
    rep.replay = rec.record;
    rep.dataDir = (dir / "replay").string();
    rep.summary = (dir / "replayed.json").string();
    const auto replayed = Play(rep);
    EXPECT_EQ(replayed, recorded);

    HeadlessLoop refused(rep);
    std::string error;
    EXPECT_FALSE(refused.Start(error)) << "the replay's data folder is not empty any more";
    EXPECT_NE(error.find("not empty"), std::string::npos) << error;
}

}  // namespace

// A recording's pixels were taken on its own screen: played as a script on a screen of another size
// (a window of half the size), they land on the same spots of the picture; a bad screen is refused.
TEST(InputScript, PixelsOfARecordedScreenLandOnTheSameSpotsOfAnotherScreen) {
    const nlohmann::json events = {{{"frame", 1}, {"finger", 0}, {"down", {540, 614}}}};
    std::string error;
    auto script = InputScript::FromJson({{"pixels", true}, {"screen", {1080, 1920}}, {"events", events}},
                                        "recorded", error);
    ASSERT_TRUE(script) << error;
    script->SetScale({540, 960}, {540, 960});
    Engine::ScriptedInput input;
    Engine::InputFrame frame;
    script->Apply(1, input);
    input.Poll(frame);
    ASSERT_EQ(frame.touches.size(), 1u);
    EXPECT_EQ(frame.touches[0].position, glm::vec2(270, 307));

    for (const nlohmann::json& bad : {nlohmann::json("1080x1920"), nlohmann::json({0, 1920})}) {
        EXPECT_FALSE(
            InputScript::FromJson({{"pixels", true}, {"screen", bad}, {"events", events}}, "r", error));
        EXPECT_NE(error.find("\"screen\""), std::string::npos) << error;
    }
}
