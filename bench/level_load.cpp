// Loading the largest level: the shipped game starts in Level10, which it loads to play, and preloads
// the next level (Level9) to stand beyond the bridge. Timed are the frames from the one that asks for
// the load to the one where both scenes are in (reading, parsing, building, waking and the physics
// they bring), against nlohmann-json's parse of the same two scene files from memory. The worst of all
// frames from the launch scene until play can start is kept too: a headless frame may take 33 ms.
//
// The last line is the ratio of the load to the parse: the median over the loads, each against a parse
// of the two files timed just before it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/Capture.h"
#include "bench/ShippedLevel.h"
#include "level/LevelSceneManager.h"

namespace {

constexpr const char* kScenes[] = {"GameMain/Scenes/Level/Level10.scene",
                                   "GameMain/Scenes/Level/Level9.scene"};
constexpr double kFrameBudgetMs = 33;
constexpr int kLoads = 9;

using Clock = std::chrono::steady_clock;

std::string Text(const char* scene) {
    std::ifstream in(std::filesystem::path(HOLE_SOURCE_ASSETS) / scene);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Both scene files parsed from memory, as nlohmann-json alone does it; seconds.
double ParseBoth(const std::string (&texts)[2]) {
    const auto start = Clock::now();
    for (const std::string& text : texts) {
        auto j = nlohmann::ordered_json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(j);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ParseScenes(benchmark::State& state) {
    const std::string texts[] = {Text(kScenes[0]), Text(kScenes[1])};
    for (auto _ : state) state.SetIterationTime(ParseBoth(texts));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(texts[0].size() + texts[1].size()));
}
BENCHMARK(BM_ParseScenes)->UseManualTime()->Unit(benchmark::kMillisecond);

double g_worstFrameMs = 0;

bool BothIn() {
    const KivGF::LevelSceneManager* m = KivGF::LevelSceneManager::TryInstance();
    return m && m->PlayScene().State == KivGF::LevelSceneState::Loaded &&
           m->PreloadScene().State == KivGF::LevelSceneState::Loaded;
}
bool Asked() {
    const KivGF::LevelSceneManager* m = KivGF::LevelSceneManager::TryInstance();
    return m && !m->PlayScene().path.empty();
}

// Each load is paired with a parse taken just before it, so that both see the machine alike: on a
// shared machine the two figures taken minutes apart can differ by half.
std::vector<double> g_ratios;

void BM_LoadAndPreload(benchmark::State& state) {
    const std::string texts[] = {Text(kScenes[0]), Text(kScenes[1])};
    int frames = 0;
    for (auto _ : state) {
        const double parse = ParseBoth(texts);
        Bench::ShippedLevel game{Bench::ShippedOptions{}};
        double loading = 0;
        frames = 0;
        for (int i = 0; i < 3000 && game.State() != KivGF::GameFsmState::GameFsmStateReadyGo; ++i) {
            const bool asked = Asked(), in = BothIn();
            const auto start = Clock::now();
            game.world().Frame(Bench::ShippedLevel::kFrame);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            g_worstFrameMs = std::max(g_worstFrameMs, seconds * 1e3);
            if ((asked || Asked()) && !in) loading += seconds, ++frames;
        }
        if (!BothIn()) return state.SkipWithError("the level and the next did not load");
        state.SetIterationTime(loading);
        g_ratios.push_back(loading / parse);
    }
    state.counters["frames"] = frames;  // that the load and preload took
    state.counters["worstFrameMs"] = g_worstFrameMs;
}
BENCHMARK(BM_LoadAndPreload)->Iterations(kLoads)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Bench::Capture reporter;
    Bench::RunWith(argc, argv, {}, reporter);
    const double parse = reporter.Min("BM_ParseScenes/manual_time");
    const double load =
        reporter.Min("BM_LoadAndPreload/iterations:" + std::to_string(kLoads) + "/manual_time");
    if (parse <= 0 || load <= 0 || g_ratios.empty()) return 1;
    std::printf(
        "load and preload %.1f ms, parse of both scene files %.1f ms; worst frame %.1f ms (budget %.0f ms)\n",
        load, parse, g_worstFrameMs, kFrameBudgetMs);
    std::sort(g_ratios.begin(), g_ratios.end());
    std::printf("each load against the parse just before it: %.2f to %.2f\n", g_ratios.front(),
                g_ratios.back());
    std::printf("ratio %.2f\n", g_ratios[g_ratios.size() / 2]);  // the median pair
    return 0;
}
