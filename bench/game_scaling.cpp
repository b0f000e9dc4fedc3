// How the whole game's headless frame grows with a level's collections, and what a collection costs in
// memory. Level10 is authored again with 500, 2,000 and 5,000 coins (LevelVariant.h): the same 400
// near the start, the rest far off. Each is played the same way for 30 s: the hole, with room for far
// more than it meets, zigzags over the near coins swallowing what it passes, while the far ones rest
// asleep. Memory is the heap in use once the level plays, against the heap before the game started.
//
// The last lines give the bytes per collection (the heap's growth from 500 to 5,000 coins) and the
// ratio of the frame at 5,000 coins to the frame at 500.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "bench/Capture.h"
#include "bench/LevelVariant.h"
#include "bench/ShippedLevel.h"
#include "gameplay/LevelReader.h"
#include "gameplay/PlayStats.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace {

constexpr int kWarmUp = 120;
constexpr int kFrames = 1800;
constexpr int kCapacityLevels = 60;  // room for 1,220: the hole never fills on the way

// Zigzags over the near coins, and back: the far ones are never met.
std::vector<Bench::ShippedLevel::Waypoint> Route() {
    std::vector<Bench::ShippedLevel::Waypoint> route{{{0, 28}}};
    for (float z = 32; z <= 58; z += 6.5f) {
        route.push_back({{-8.5f, z}});
        route.push_back({{8.5f, z + 3.25f}});
    }
    route.push_back({{0, 28}});
    return route;
}

size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

size_t Resident() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

struct Memory {
    double heap = 0, resident = 0;
};
std::map<int, Memory> g_memory;

void BM_FrameWithCollections(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::string error;
    const auto assets = Bench::MakeLevel10Variant(count, error);
    if (assets.empty()) return state.SkipWithError(error.c_str());
    const size_t heapBefore = HeapInUse();
    {
        Bench::ShippedOptions o;
        o.assets = assets;
        o.capacityLevels = kCapacityLevels;
        Bench::ShippedLevel game(o);
        if (!game.StartPlaying()) return state.SkipWithError("the level did not start");
        g_memory[count] = {static_cast<double>(HeapInUse() - heapBefore), static_cast<double>(Resident())};
        const int swallowedBefore = KivGF::PlayStats::Get().swallowed;
        game.SetRoute(Route());
        for (int i = 0; i < kWarmUp; ++i) game.PlayFrame();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            game.PlayFrame();
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        const auto c = game.world().Service<Engine::PhysicsWorld>().TakeCensus();
        state.counters["collections"] = KivGF::LevelReader::Instance()->TotalCollectionCount();
        state.counters["swallowed"] = KivGF::PlayStats::Get().swallowed - swallowedBefore;
        state.counters["awake"] = c.awakeBodies;
        state.counters["heapMB"] = g_memory[count].heap / (1 << 20);
    }
    std::filesystem::remove_all(assets);
}
BENCHMARK(BM_FrameWithCollections)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Bench::Capture reporter;
    Bench::RunWith(argc, argv, {}, reporter);
    auto frame = [&](int n) {
        return reporter.Min("BM_FrameWithCollections/" + std::to_string(n) +
                            "/iterations:" + std::to_string(kFrames) + "/manual_time");
    };
    for (auto& [n, m] : g_memory)
        std::printf("%5d collections: frame %7.1f us, game heap %6.1f MB, resident %6.1f MB\n", n, frame(n),
                    m.heap / (1 << 20), m.resident / (1 << 20));
    if (!g_memory.count(500) || !g_memory.count(5000) || frame(500) <= 0) return 1;
    std::printf("bytes per collection %.0f\n", (g_memory[5000].heap - g_memory[500].heap) / 4500);
    std::printf("ratio %.2f\n", frame(5000) / frame(500));
    return 0;
}
