// The automatic player headless on the shipped levels: simulated seconds of play per wall second
// ("x_real_time"), from the level's first touch on. The first level is played to its end; the largest
// (Level10) for its first five minutes of play, which is where its frames cost the most (every
// collection still lies in the level).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/HeadlessLoop.h"
#include "controller/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/time/Time.h"

namespace {

// A data folder whose progress starts at the level (counting from 1), with nothing bought.
std::string FolderAt(int level) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hole-bench-autoplay-" + std::to_string(level));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "settings.json")
        << "{\"Setting.UserData\":{\"Gold\":\"0\",\"LogicLevelId\":" << level - 1
        << ",\"UiLevelId\":" << level << "}}";
    return dir.string();
}

bool Playing() {
    KivGF::Game* g = KivGF::Game::TryInstance();
    return g && g->Fsm && g->Fsm->CurrentStateKey() == KivGF::GameFsmState::GameFsmStatePlaying;
}

void BM_AutoplayLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const double cap = static_cast<double>(state.range(1));  // simulated seconds of play at most
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        Options o;
        o.headless = true;
        o.autoplay = true;
        o.levels = 1;
        o.logLevel = "none";
        o.dataDir = FolderAt(level);
        Engine::Log::SetLevel(Engine::LogLevel::None);
        HeadlessLoop loop(o);
        std::string error;
        if (!loop.Start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        bool running = true;
        while (running && !Playing()) running = loop.Step();
        const double from = Engine::Time::time();
        const auto start = std::chrono::steady_clock::now();
        while (running && Engine::Time::time() - from < cap) running = loop.Step();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        simulated += Engine::Time::time() - from;
        wall += seconds;
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_AutoplayLevel)
    ->ArgNames({"level", "cap_s"})
    ->Args({1, 100000})
    ->Args({10, 300})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
