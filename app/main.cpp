// hole: the game, in a window or headless.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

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
#include "platform/render/FrameRenderer.h"

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

int RunHeadless(const Options& o) {
    HeadlessLoop loop(o);
    std::string error;
    Render::NullRenderer renderer;
    if (!loop.Start(error, [&](Engine::World& world) { renderer.Attach(world); })) {
        std::fprintf(stderr, "hole: %s\n", error.c_str());
        return 2;
    }
    while (loop.Step()) {
    }
    return loop.Finish();
}

int RunWindowed(const Options& o) {
    const bool screenshot = !o.screenshot.empty();
    // A screenshot needs no display: SDL draws offscreen through EGL.
    if (screenshot && !HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!HasDisplay()) {
        std::printf("hole: no display found; running headless.\n");
        return RunHeadless(o);
    }
    std::string error;
    switch (WindowLoop(o).Run(error)) {
        case WindowLoop::Outcome::Finished:
            return 0;
        case WindowLoop::Outcome::Stopped:
            return 1;
        case WindowLoop::Outcome::Failed:
            std::fprintf(stderr, "hole: %s\n", error.c_str());
            return 1;
        case WindowLoop::Outcome::NoWindow:
            break;
    }
    if (screenshot) {
        std::fprintf(stderr, "hole: no screenshot: %s\n", error.c_str());
        return 1;
    }
    std::printf("hole: %s; running headless.\n", error.c_str());
    return RunHeadless(o);
}

// `hole validate`: every problem of the asset folder on a line; the status says whether there was one.
int Validate(const Options& o) {
    Engine::World world(GameStart::WorldOptionsFor(o, 1080, 1920));
    const auto problems = KivGF::AssetValidator::Run();
    for (auto& p : problems) std::printf("%s\n", p.ToString().c_str());
    std::printf("hole validate: %zu problem%s in %s\n", problems.size(), problems.size() == 1 ? "" : "s",
                world.options().assetRoot.c_str());
    return problems.empty() ? 0 : 1;
}

// Screenshots are written as PNG only: any other extension would name a PNG as something it is not.
std::string CheckPngName(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png" ? ""
                         : "the screenshot is a PNG: give a file name ending in .png, not '" + path + "'";
}

bool ParseWindowSize(const std::string& text, Options& o) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X'))
        return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    o.windowWidth = w;
    o.windowHeight = h;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string windowSize;
    CLI::App app{"hole: steer the hole, swallow the level, sell, upgrade, go on."};
    auto* headless =
        app.add_flag("--headless", o.headless, "Run without window or sound at a fixed frame time");
    app.add_option("--frames", o.frames,
                   "Frames to run, then exit (headless default 600, window: until closed)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", o.dataDir, "Folder for progress, settings and logs");
    app.add_option("--assets", o.assets, "The asset folder")->check(CLI::ExistingDirectory);
    app.add_option("--log-level", o.logLevel, "debug, info, warning, error or none");
    auto* seed = app.add_option("--seed", o.seed, "Seed of the random sources");
    auto* shot =
        app.add_option("--screenshot", o.screenshot, "Write a PNG of one frame and exit (no display needed)")
            ->excludes(headless)
            ->check(CLI::Validator(CheckPngName, "FILE.png"));
    app.add_option("--at-frame", o.atFrame,
                   "The frame the screenshot shows, from 1 (default: the --show stage's, else 1)")
        ->check(CLI::PositiveNumber)
        ->needs(shot);
    app.add_option("--window", windowSize, "Window size in points, WxH (default 540x960)")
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
    auto* record =
        app.add_option("--record", o.record, "Write the session's input, seed and start data to this file");
    auto* replay = app.add_option("--replay", o.replay, "Play back a recorded session (see --record)")
                       ->check(CLI::ExistingFile)
                       ->excludes(autoplay)
                       ->excludes(record)
                       ->excludes(seed);
    input->excludes(replay)->excludes(autoplay);
    std::string stages;
    for (const std::string& n : ScreenStages::Names()) stages += (stages.empty() ? "" : ", ") + n;
    app.add_option("--show", o.show, "Steer to a screen for a screenshot: " + stages)
        ->check(CLI::IsMember(ScreenStages::Names()))
        ->excludes(headless);
    app.add_option("--language", o.language, "The device language to start with: en or zh")
        ->check(CLI::IsMember({"en", "zh"}));
    auto* validate = app.add_subcommand("validate", "Check the asset folder against what the game needs");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (!windowSize.empty() && !ParseWindowSize(windowSize, o)) {
        std::fprintf(stderr, "hole: --window wants WxH between 64 and 8192, like 720x1280; got '%s'\n",
                     windowSize.c_str());
        return 2;
    }
    Engine::LogLevel level;
    if (!Engine::ParseLogLevel(o.logLevel, level)) {
        std::fprintf(stderr, "hole: unknown log level '%s' (debug, info, warning, error, none)\n",
                     o.logLevel.c_str());
        return 2;
    }
    Engine::Log::SetLevel(level);
    if (*validate) return Validate(o);
    return o.headless ? RunHeadless(o) : RunWindowed(o);
}
