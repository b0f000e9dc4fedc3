// `hole` as a player or a script runs it: a bad option ends with one line and status 2, a broken asset
// with one line naming the file and status 3, a quit signal saves and ends with 0, and `hole validate`
// takes its options after the subcommand.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;  // the exit status; 128 + N for a death by signal N
    std::string out, err;
};

// A folder of its own, removed with everything in it.
struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "hole-app-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Starts hole with `args`, its output going to files in `scratch`; `whileRunning` gets the process id.
Outcome Hole(const std::vector<std::string>& args, const fs::path& scratch,
             const std::function<void(pid_t)>& whileRunning = {}) {
    const fs::path out = scratch / "stdout.txt", err = scratch / "stderr.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(o, 1);
        ::dup2(e, 2);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
        std::vector<char*> argv{const_cast<char*>(HOLE_BINARY)};
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(HOLE_BINARY, argv.data());
        _exit(127);
    }
    if (whileRunning) whileRunning(pid);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Outcome r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    return r;
}

size_t LineCount(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(CommandLine, EveryBadOptionEndsWithOneLineAndStatusTwo) {
    Folder scratch;
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frames", "abc"}, "hole: --frames wants a whole number from 0 to 100000000, got 'abc'"},
        {{"--frames", "-3"}, "hole: --frames wants a whole number from 0 to 100000000, got '-3'"},
        {{"--seed", "18446744073709551616"},
         "hole: --seed wants a whole number from 0 to 18446744073709551615"},
        {{"--seed", "-1"}, "hole: --seed wants a whole number from 0 to 18446744073709551615, got '-1'"},
        {{"--data-dir", ""}, "hole: --data-dir wants a folder, got ''"},
        {{"--window", "9x9"}, "hole: --window wants WxH between 64 and 8192"},
        {{"--log-level", "loud"}, "hole: unknown log level 'loud'"},
        {{"--at-frame", "2"}, "hole: --at-frame requires --screenshot"},
        {{"--no-such-option"}, "hole: The following argument was not expected: --no-such-option"},
        {{"--assets", "/no/such/folder"}, "hole: --assets: Directory does not exist: /no/such/folder"},
        {{"--frames", "\x01\xFF"},
         "hole: --frames wants a whole number from 0 to 100000000, got '\\x01\\xFF'"},
    };
    for (const auto& [args, line] : cases) {
        SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] : ""));
        const Outcome r = Hole(args, scratch.path);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind(line, 0), 0u) << r.err;
        EXPECT_EQ(LineCount(r.err), 1u) << r.err;
    }
    EXPECT_EQ(Hole({"--help"}, scratch.path).status, 0);
}

// Scripts and recordings that once crashed, hung or were quietly misread are refused before play: nested
// far deeper than any (the copy of their members overflowed the stack), a drag over two billion frames
// (it filled memory), numbers that wrapped round into range (a frame, a screen width, frame counts whose
// sum overflowed), a flag that is no flag (an uncaught library error).
TEST(CommandLine, AHostileScriptOrRecordingIsRefusedWithOneLineAndStatusTwo) {
    Folder scratch;
    const std::string deep = R"({"recording":1,"seed":1,"frames":3,"screen":[540,960],"events":[],"start":)" +
                             std::string(100000, '[') + std::string(100000, ']') + "}";
    const struct {
        const char* option;
        std::string text;
        std::string reason;
    } cases[] = {
        {"--input", deep, "not valid JSON (nested deeper than 32 levels)"},
        {"--replay", deep, "not valid JSON (nested deeper than 32 levels)"},
        {"--input", R"({"events":[{"frame":1,"drag":[[0,0],[9,9]],"frames":2000000000}]})",
         R"(event 0 needs a "frames" from 0 to 100000)"},
        {"--input", R"({"events":[{"frame":4294967297,"down":[1,1]}]})",
         R"(event 0 needs a "frame" from 1 to 100000000)"},
        {"--input", R"({"pixels":1,"events":[]})", R"("pixels" is true or false)"},
        {"--replay",
         R"({"recording":1,"seed":1,"frames":3,"screen":[540,960],"events":[],)"
         R"("frameSeconds":[[2147483647,0.016],[2147483647,0.016]]})",
         R"("frameSeconds" runs are [count, seconds] with seconds in (0, 1], 100000000 frames at most in all)"},
        {"--replay", R"({"recording":1,"seed":1,"frames":3,"screen":[4294968376,1920],"events":[]})",
         "the screen or the frame count is out of range"},
    };
    const fs::path file = scratch.path / "hostile.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.reason);
        std::ofstream(file, std::ios::trunc) << c.text;
        const Outcome r = Hole({"--headless", c.option, file.string(), "--data-dir",
                                (scratch.path / "data").string(), "--log-level", "none"},
                               scratch.path);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "hole: " + file.string() + ": " + c.reason + "\n");
    }
}

// An automatic session cut short before its first level has loaded has nothing to count: its table
// still prints (it threw an uncaught library error and aborted).
TEST(CommandLine, AnAutomaticSessionEndedBeforeItsFirstLevelEndsWithItsTable) {
    Folder scratch;
    const Outcome r = Hole({"--headless", "--autoplay", "--frames", "3", "--data-dir",
                            (scratch.path / "data").string(), "--log-level", "none"},
                           scratch.path);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\n  all "), std::string::npos) << r.out;
}

TEST(CommandLine, ABrokenAssetEndsAHeadlessRunWithItsFileAndStatusThree) {
    Folder scratch;
    const fs::path assets = scratch.path / "assets";
    fs::copy(HOLE_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    std::ofstream(assets / "GameMain/Scenes/Level/Level1.scene") << "{\"objects\":[{\"name\":1e999}]}";
    const Outcome r = Hole({"--headless", "--data-dir", (scratch.path / "data").string(), "--assets",
                            assets.string(), "--log-level", "none"},
                           scratch.path);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(
        r.err,
        "hole: cannot go on: Assets/GameMain/Scenes/Level/Level1.scene: not valid JSON (number overflow "
        "parsing '1e999' at byte 25)\n");
}

// Drawn offscreen, as a window would draw it: a good run ends with 0 (in sanitizer builds this is also
// the check that the GL driver's leaks are suppressed and the run does not hang in the driver); a broken
// asset still writes the picture, which shows the notice, and ends with 3.
TEST(CommandLine, AScreenshotRunEndsCleanlyAndABrokenAssetShowsItsNoticeAndEndsWithThree) {
    Folder scratch;
    const fs::path shot = scratch.path / "shot.png";
    const Outcome good = Hole({"--screenshot", shot.string(), "--at-frame", "30", "--data-dir",
                               (scratch.path / "data").string(), "--log-level", "none"},
                              scratch.path);
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_GT(fs::file_size(shot), 1000u);

    const fs::path assets = scratch.path / "assets";
    fs::copy(HOLE_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    fs::remove(assets / "GameMain/Entities/Player.prefab");
    fs::remove(shot);
    const Outcome broken =
        Hole({"--screenshot", shot.string(), "--at-frame", "300", "--assets", assets.string(), "--data-dir",
              (scratch.path / "data2").string(), "--log-level", "none"},
             scratch.path);
    EXPECT_EQ(broken.status, 3);
    EXPECT_NE(broken.err.find("hole: cannot go on: "), std::string::npos) << broken.err;
    EXPECT_NE(broken.err.find("Assets/GameMain/Entities/Player.prefab: file not found"), std::string::npos);
    EXPECT_TRUE(fs::exists(shot));
}

TEST(CommandLine, ValidateTakesItsOptionsAfterTheSubcommand) {
    Folder scratch;
    const fs::path assets = scratch.path / "assets";
    fs::copy(HOLE_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    const Outcome good = Hole({"validate", "--assets", assets.string()}, scratch.path);
    EXPECT_EQ(good.status, 0) << good.out << good.err;
    EXPECT_EQ(good.out, "hole validate: 0 problems in " + assets.string() + "\n");
    std::ofstream(assets / "GameMain/Scenes/Launch.scene") << "[";
    const Outcome bad = Hole({"validate", "--assets", assets.string()}, scratch.path);
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out.rfind("Assets/GameMain/Scenes/Launch.scene: not valid JSON", 0), 0u) << bad.out;
}

TEST(CommandLine, AQuitSignalEndsAHeadlessRunAsAQuitWithTheSettingsSaved) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        Folder scratch;
        const fs::path data = scratch.path / "data";
        const auto started = std::chrono::steady_clock::now();
        const Outcome r = Hole({"--headless", "--frames", "100000000", "--data-dir", data.string()},
                               scratch.path, [&](pid_t pid) {
                                   // Until the game has started: its first settings are on disk.
                                   for (int i = 0; i < 500 && !fs::exists(data / "settings.json"); ++i)
                                       std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                   ::kill(pid, signal);
                               });
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
        const std::string log = ReadAll(data / "hole.log");
        EXPECT_NE(log.find("[info] Quit signal: saving and ending the run."), std::string::npos);
        EXPECT_NE(ReadAll(data / "settings.json").find("\"Setting.MusicVolume\":0.3"), std::string::npos);
    }
}

}  // namespace
