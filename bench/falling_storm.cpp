// A storm of collections falling into the hole: the shipped game plays its largest level (Level10)
// with a hole grown by upgrades, and 200 copper coins are dropped from just above its opening in
// layers, so that they all fall in within about a second: each one enters the hole's volume, changes
// layer, passes the rim, is counted at -3 m and switched off at -7 m, and the hole's labels and
// sounds follow. Every frame of the storm is timed until the last coin is counted.
//
// The last lines give the worst frame of each storm against the 10 ms a headless frame may take, as
// a ratio (under 1 meets it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/Capture.h"
#include "bench/ShippedLevel.h"
#include "gameplay/Collection.h"
#include "gameplay/PlayStats.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/SceneBuild.h"

namespace {

constexpr int kCoins = 200;
constexpr int kScaleLevels = 30;     // a wide opening, as late in the game
constexpr int kCapacityLevels = 60;  // room for all of them
constexpr double kBudgetMs = 10;     // a headless frame
constexpr int kMostFrames = 240;     // four seconds: the storm is over by then
constexpr const char* kCoin = "Assets/GameMain/Entities/Collections/CoinCopper.prefab";

using Clock = std::chrono::steady_clock;

// Layers of coins over the opening, 0.9 m apart across and 0.6 m apart in height from 0.5 m up.
std::vector<glm::vec3> Drops(glm::vec3 centre, float radius) {
    std::vector<glm::vec3> out;
    for (int layer = 0; static_cast<int>(out.size()) < kCoins; ++layer)
        for (float x = -radius; x <= radius && static_cast<int>(out.size()) < kCoins; x += 0.9f)
            for (float z = -radius; z <= radius && static_cast<int>(out.size()) < kCoins; z += 0.9f)
                if (x * x + z * z <= radius * radius)
                    out.push_back(centre + glm::vec3(x + 0.45f * (layer % 2), 0.5f + 0.6f * layer, z));
    return out;
}

double g_worstMs = 0;
double g_lastSwallowSeconds = 0;

void BM_FallingStorm(benchmark::State& state) {
    Bench::ShippedOptions o;
    o.scaleLevels = kScaleLevels;
    o.capacityLevels = kCapacityLevels;
    Bench::ShippedLevel game(o);
    if (!game.StartPlaying()) return state.SkipWithError("the level did not start");
    game.world().Frames(60, Bench::ShippedLevel::kFrame);
    // Where the hole stands, clear of the coins of the level's first rows.
    const glm::vec3 centre = game.hole().transform().position();
    const float radius = 0.8f * game.hole().Body().localScale().x;
    std::vector<double> frames;
    int swallowed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const glm::vec3& at : Drops(centre, radius)) {
            Engine::GameObject* go = Engine::InstantiateTemplate(kCoin);
            if (!go) return state.SkipWithError("no coin template");
            go->transform().SetPosition(at);
            if (auto* c = go->GetComponent<KivGF::Collection>()) c->ActiveRigidBody();
        }
        const int before = KivGF::PlayStats::Get().swallowed;
        state.ResumeTiming();
        double worst = 0;
        int frame = 0;
        for (; frame < kMostFrames && KivGF::PlayStats::Get().swallowed - before < kCoins; ++frame) {
            const auto start = Clock::now();
            game.world().Frame(Bench::ShippedLevel::kFrame);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            worst = std::max(worst, ms);
            frames.push_back(ms);
        }
        swallowed = KivGF::PlayStats::Get().swallowed - before;
        g_worstMs = std::max(g_worstMs, worst);
        g_lastSwallowSeconds = frame * Bench::ShippedLevel::kFrame;
        state.PauseTiming();
        game.hole().ClearCollection();  // empty again for the next storm
        state.ResumeTiming();
    }
    std::sort(frames.begin(), frames.end());
    state.counters["swallowed"] = swallowed;
    state.counters["seconds"] = g_lastSwallowSeconds;  // from the drop to the last one counted
    state.counters["medianMs"] = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["worstMs"] = g_worstMs;
}
BENCHMARK(BM_FallingStorm)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Bench::Capture reporter;
    Bench::RunWith(argc, argv, {}, reporter);
    if (g_worstMs <= 0) return 1;
    std::printf("%d coins counted within %.2f s; worst frame %.2f ms (a headless frame may take %.0f ms)\n",
                static_cast<int>(reporter.Counter("BM_FallingStorm/iterations:3", "swallowed")),
                g_lastSwallowSeconds, g_worstMs, kBudgetMs);
    std::printf("ratio %.2f\n", g_worstMs / kBudgetMs);
    return 0;
}
