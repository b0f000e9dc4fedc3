// hole: the game, in a window or headless.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;  // -1: the default for the mode
    std::string dataDir;
    std::string assets = HOLE_SOURCE_ASSETS;
    std::string logLevel = "info";
    uint64_t seed = 1;
};

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/hole";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/hole";
    return ".hole-data";
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// The first scene: the framework object, the game settings and the UI camera; the game starts from it.
constexpr const char* kLaunchScene = "Assets/GameMain/Scenes/Launch.scene";
constexpr double kFrameSeconds = 1.0 / 60.0;

int Run(const Options& o) {
    Engine::WorldOptions wo;
    wo.assetRoot = o.assets;
    wo.dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    wo.seed = o.seed;
    Engine::World world(wo);
    Engine::Log::OpenFile(world.dataDir() / "hole.log");
    world.RunLoadHooks();

    auto load = Engine::SceneManager::LoadSceneAsync(kLaunchScene);
    const int frames = o.frames >= 0 ? o.frames : 600;
    for (int i = 0; i < frames && !Engine::Application::quitRequested(); ++i) {
        world.Frame(kFrameSeconds);
        if (load->isDone && !load->succeeded) {
            std::fprintf(stderr, "hole: %s\n", load->error.c_str());
            return 1;
        }
    }
    if (!load->isDone) {
        std::fprintf(stderr, "hole: the launch scene did not finish loading in %d frames\n", frames);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"hole: steer the hole, swallow the level, sell, upgrade, go on."};
    app.add_flag("--headless", o.headless, "Run without window or sound at a fixed frame time");
    app.add_option("--frames", o.frames, "Frames to run, then exit (headless default 600)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", o.dataDir, "Folder for progress, settings and logs");
    app.add_option("--assets", o.assets, "The asset folder")->check(CLI::ExistingDirectory);
    app.add_option("--log-level", o.logLevel, "debug, info, warning, error or none");
    app.add_option("--seed", o.seed, "Seed of the random sources");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    Engine::LogLevel level;
    if (!Engine::ParseLogLevel(o.logLevel, level)) {
        std::fprintf(stderr, "hole: unknown log level '%s' (debug, info, warning, error, none)\n",
                     o.logLevel.c_str());
        return 2;
    }
    Engine::Log::SetLevel(level);
    if (!o.headless) {
        std::printf("hole: %s; running headless.\n",
                    HasDisplay() ? "this build has no window yet" : "no display found");
    }
    return Run(o);
}
