// hole: the game, in a window or headless.
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

#include "app/ExitCode.h"
#include "app/GameStart.h"
#include "app/HeadlessLoop.h"
#include "app/Options.h"
#include "app/ScreenStage.h"
#include "app/Session.h"
#include "app/WindowLoop.h"
#include "flow/AssetValidator.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/json/JsonText.h"
#include "platform/render/FrameRenderer.h"

namespace {

// A variable that is set but empty counts as missing. SDL_VIDEODRIVER is in the list so that a
// driver chosen by hand, or by RunWindowed for a screenshot, passes as a display.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

// The renderer is attached from the callback because the world is made inside Start. A start that
// fails is reported as a bad option; after that the status comes from Finish.
int RunHeadless(const Options& o) {
    HeadlessLoop loop(o);
    std::string error;
    Render::NullRenderer renderer;
    if (!loop.Start(error, [&](Engine::World& world) { renderer.Attach(world); })) {
        std::fprintf(stderr, "hole: %s\n", error.c_str());
        return Code(ExitCode::BadOption);
    }
    // Step does the work of a frame and says whether to go on, so the body stays empty.
    while (loop.Step()) {
    }
    return loop.Finish();
}

// Tries the window first and falls back to a headless run only when nothing has been played yet;
// each other outcome becomes an exit code.
int RunWindowed(const Options& o) {
    const bool screenshot = !o.screenshot.empty();
    // A screenshot needs no display: SDL draws offscreen through EGL.
    if (screenshot && !HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // A screenshot run gets past this test, because the driver set above now counts as a display.
    if (!HasDisplay()) {
        std::printf("hole: no display found; running headless.\n");
        return RunHeadless(o);
    }
    std::string error;
    switch (WindowLoop(o).Run(error)) {
        case WindowLoop::Outcome::Finished:
            return Code(ExitCode::Ok);
        case WindowLoop::Outcome::Stopped:
            // Nothing is printed here, as the automatic player has already said why it stopped.
            return Code(ExitCode::Failed);
        case WindowLoop::Outcome::Failed:
            std::fprintf(stderr, "hole: %s\n", error.c_str());
            return Code(ExitCode::Failed);
        case WindowLoop::Outcome::LoadFailed:
            std::fprintf(stderr, "hole: cannot go on: %s\n", error.c_str());
            return Code(ExitCode::BrokenAsset);
        case WindowLoop::Outcome::NoWindow:
            // The one outcome that leaves the switch: no frame ran, so starting again headless
            // repeats nothing.
            break;
    }
    // A headless run draws with NullRenderer and cannot stand in for the picture, so a missing
    // window is an error here.
    if (screenshot) {
        std::fprintf(stderr, "hole: no screenshot: %s\n", error.c_str());
        return Code(ExitCode::Failed);
    }
    std::printf("hole: %s; running headless.\n", error.c_str());
    return RunHeadless(o);
}

// `hole validate`: every problem of the asset folder on a line; the status says whether there was one.
int Validate(const Options& o) {
    // No window exists to take a size from, so the world gets a fixed portrait screen.
    Engine::World world(GameStart::WorldOptionsFor(o, 1080, 1920));
    Engine::Log::SetConsole(false);  // the loaders' own lines would repeat the list below
    const auto problems = KivGF::AssetValidator::Run();
    Engine::Log::SetConsole(true);
    for (auto& p : problems) std::printf("%s\n", p.ToString().c_str());
    std::printf("hole validate: %zu problem%s in %s\n", problems.size(), problems.size() == 1 ? "" : "s",
                world.options().assetRoot.c_str());
    // One problem is enough for a failing status, so a script can rely on the exit code without
    // reading the list.
    return Code(problems.empty() ? ExitCode::Ok : ExitCode::Failed);
}

int BadOption(const std::string& message) {
    // The message may quote what was typed on the command line, so it is made printable before it
    // reaches the terminal.
    std::fprintf(stderr, "hole: %s (hole --help lists the options)\n", Json::Printable(message, 200).c_str());
    return Code(ExitCode::BadOption);
}

// A whole decimal number in [lo, hi], nothing else around it.
bool ParseWhole(const std::string& text, uint64_t lo, uint64_t hi, uint64_t& out) {
    uint64_t v = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and accepts no sign for an unsigned type, so " 5", "+5" and "-5"
    // fail. "12x" parses as 12 but stops before the end and is refused by p != end; a number too
    // big for 64 bits sets ec. out is written only on success.
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Screenshots are written as PNG only: any other extension would name a PNG as something it is not.
std::string CheckPngName(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // Lower case lets "shot.PNG" pass. The cast matters because tolower is undefined for negative
    // char values, which bytes outside ASCII can be.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // CLI11 takes an empty string from a validator as approval and any other text as the error.
    return ext == ".png" ? ""
                         : "the screenshot is a PNG: give a file name ending in .png, not '" + path + "'";
}

bool ParseWindowSize(const std::string& text, Options& o) {
    // Only the first x splits: "720x1280" gives "720" and "1280", while "720x1280x2" leaves
    // "1280x2" for the height, which ParseWhole refuses.
    const size_t x = text.find_first_of("xX");
    uint64_t w = 0, h = 0;
    if (x == std::string::npos || !ParseWhole(text.substr(0, x), 64, 8192, w) ||
        !ParseWhole(text.substr(x + 1), 64, 8192, h))
        return false;
    // Both halves are good by now, so a bad height cannot leave a new width behind.
    o.windowWidth = static_cast<int>(w);
    o.windowHeight = static_cast<int>(h);
    return true;
}

// The texts of the command line that need more checking than CLI11 gives.
struct RawOptions {
    // Kept as text so that ParseWhole sets the rules for numbers and Check can quote the exact
    // input.
    std::string frames, seed, atFrame, window;
};

// Empty when every option is good; otherwise the one line that says which is not.
std::string Check(const CLI::App& app, const RawOptions& raw, Options& o) {
    // The limit also keeps the casts to int below in range.
    constexpr uint64_t kMaxFrames = 100000000;  // about 19 days at 60 frames a second
    uint64_t v = 0;
    // count tells an option given with an empty text from one not given: the first is an error,
    // the second keeps the default.
    if (app.count("--frames")) {
        if (!ParseWhole(raw.frames, 0, kMaxFrames, v))
            return "--frames wants a whole number from 0 to " + std::to_string(kMaxFrames) + ", got '" +
                   raw.frames + "'";
        o.frames = static_cast<int>(v);
    }
    if (app.count("--at-frame")) {
        // Frames are counted from 1; in the window loop an atFrame of 0 means that none was
        // chosen.
        if (!ParseWhole(raw.atFrame, 1, kMaxFrames, v))
            return "--at-frame wants a whole number from 1 to " + std::to_string(kMaxFrames) + ", got '" +
                   raw.atFrame + "'";
        o.atFrame = static_cast<int>(v);
    }
    // The upper bound is the type's own maximum, so 2^64 is refused by the overflow test in
    // ParseWhole, not by the range.
    if (app.count("--seed") && !ParseWhole(raw.seed, 0, UINT64_MAX, o.seed))
        return "--seed wants a whole number from 0 to " + std::to_string(UINT64_MAX) + ", got '" + raw.seed +
               "'";
    if (app.count("--data-dir") && o.dataDir.empty()) return "--data-dir wants a folder, got ''";
    if (!raw.window.empty() && !ParseWindowSize(raw.window, o))
        return "--window wants WxH between 64 and 8192, like 720x1280; got '" + raw.window + "'";
    Engine::LogLevel level;
    if (!Engine::ParseLogLevel(o.logLevel, level))
        return "unknown log level '" + o.logLevel + "' (debug, info, warning, error, none)";
    // Set before any world is made, so the chosen level already holds while the game starts up.
    Engine::Log::SetLevel(level);
    return "";
}

}  // namespace

// Declares the options, lets CLI11 parse them, runs Check for what CLI11 cannot judge, then picks
// one of three ways to run. The pointers kept from some options serve the needs and excludes
// rules, which can name only options that have already been added.
int main(int argc, char** argv) {
    Options o;
    RawOptions raw;
    CLI::App app{"hole: steer the hole, swallow the level, sell, upgrade, go on."};
    auto* headless =
        app.add_flag("--headless", o.headless, "Run without window or sound at a fixed frame time");
    app.add_option("--frames", raw.frames,
                   "Frames to run, then exit (headless default 600, window: until closed)");
    app.add_option("--data-dir", o.dataDir, "Folder for progress, settings and logs");
    app.add_option("--assets", o.assets, "The asset folder")->check(CLI::ExistingDirectory);
    app.add_option("--log-level", o.logLevel, "debug, info, warning, error or none");
    auto* seed = app.add_option("--seed", raw.seed, "Seed of the random sources, 0 to 2^64-1");
    auto* shot =
        app.add_option("--screenshot", o.screenshot, "Write a PNG of one frame and exit (no display needed)")
            ->excludes(headless)
            ->check(CLI::Validator(CheckPngName, "FILE.png"));
    app.add_option("--at-frame", raw.atFrame,
                   "The frame the screenshot shows, from 1 (default: the --show stage's, else 1)")
        ->needs(shot);
    app.add_option("--window", raw.window, "Window size in points, WxH (default 540x960)")
        ->excludes(headless);
    auto* input = app.add_option("--input", o.input,
                                 "Play a scripted input file: fingers and keys by frame (see README)")
                      ->check(CLI::ExistingFile);
    app.add_option("--report", o.report, "At exit, write where the run stands as JSON to this file");
    auto* autoplay =
        app.add_flag("--autoplay", o.autoplay,
                     "The automatic player plays (headless: one level unless --levels says more)");
    app.add_option("--levels", o.levels, "With --autoplay: stop once this many levels are finished")
        ->check(CLI::PositiveNumber)
        ->needs(autoplay);
    app.add_option("--summary", o.summary, "At exit, write the session level by level as JSON to this file");
    app.add_option("--soak-log", o.soakLog,
                   "Headless: write memory, objects, pools, files, tweens, timers and frame time per level")
        ->needs(headless);
    auto* record =
        app.add_option("--record", o.record, "Write the session's input, seed and start data to this file");
    // A recording brings its own input, seed and start data, so the options that would supply
    // input or a seed again are shut out. Recording during a replay is refused too.
    auto* replay = app.add_option("--replay", o.replay, "Play back a recorded session (see --record)")
                       ->check(CLI::ExistingFile)
                       ->excludes(autoplay)
                       ->excludes(record)
                       ->excludes(seed);
    // Added here rather than at the declaration of input, because replay and autoplay had to exist
    // first.
    input->excludes(replay)->excludes(autoplay);
    std::string stages;
    // The stages register themselves from static initialisers, so their names are there before
    // main starts. Two stages "splash" and "compliance" would join as "splash, compliance".
    for (const std::string& n : ScreenStages::Names()) stages += (stages.empty() ? "" : ", ") + n;
    app.add_option("--show", o.show, "Steer to a screen for a screenshot: " + stages)
        ->check(CLI::IsMember(ScreenStages::Names()))
        ->excludes(headless);
    app.add_option("--language", o.language, "The device language to start with: en or zh")
        ->check(CLI::IsMember({"en", "zh"}));
    // The options of the game may follow the subcommand as well: `hole validate --assets DIR`.
    auto* validate =
        app.add_subcommand("validate", "Check the asset folder against what the game needs")->fallthrough();
    try {
        // CLI11 reports a request for help as an exception derived from ParseError, so its handler
        // has to come first; otherwise --help would end as a bad option.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return Code(ExitCode::Ok);
    } catch (const CLI::ParseError& e) {
        return BadOption(e.what());
    }
    // Runs before the branch below, so validate refuses bad values as well and gets the log level.
    if (const std::string bad = Check(app, raw, o); !bad.empty()) return BadOption(bad);
    // True when the subcommand was given; it wins over --headless and every option for playing.
    if (*validate) return Validate(o);
    return o.headless ? RunHeadless(o) : RunWindowed(o);
}
