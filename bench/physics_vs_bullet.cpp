// One physics step of a level-like world (ground, walls, 2,000 sleeping kinematic collections, 200
// awake dynamic objects, 3 triggers, the hole moving) through the engine's physics, against bare Bullet
// building the same world by hand. The last line is the ratio of the two step times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/LevelWorld.h"

namespace {

constexpr int kSleeping = 2000;
constexpr int kAwake = 200;
constexpr int kSettle = 100;  // steps before timing, so the dropped objects are down

void BM_EnginePhysicsStep(benchmark::State& state) {
    Bench::EngineLevel level(Bench::MakeLevel(kSleeping, kAwake));
    for (int i = 0; i < kSettle; ++i) level.Step();
    for (auto _ : state) level.Step();
}
BENCHMARK(BM_EnginePhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_BareBulletStep(benchmark::State& state) {
    Bench::BareLevel level(Bench::MakeLevel(kSleeping, kAwake));
    for (int i = 0; i < kSettle; ++i) level.Step();
    for (auto _ : state) level.Step();
    benchmark::DoNotOptimize(level.events());
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

// Real time per iteration of every repetition, by benchmark.
class Capture : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                times[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
    double Min(const std::string& name) const {
        auto it = times.find(name);
        return it == times.end() || it->second.empty()
                   ? 0
                   : *std::min_element(it->second.begin(), it->second.end());
    }
    double Median(const std::string& name) const {
        auto it = times.find(name);
        if (it == times.end() || it->second.empty()) return 0;
        auto v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The machine is shared: both worlds run in alternating repetitions, and the fastest repetition of
    // each is compared. Flags given on the command line come later and win.
    std::vector<char*> args{argv[0]};
    std::string reps = "--benchmark_repetitions=9",
                interleave = "--benchmark_enable_random_interleaving=true",
                minTime = "--benchmark_min_time=0.3";
    for (std::string* flag : {&reps, &interleave, &minTime}) args.push_back(flag->data());
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    Capture reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double engine = reporter.Min("BM_EnginePhysicsStep"), bare = reporter.Min("BM_BareBulletStep");
    if (engine <= 0 || bare <= 0) return 1;
    std::printf("engine %.1f us, bare Bullet %.1f us a step (fastest repetitions); median ratio %.3f\n",
                engine, bare, reporter.Median("BM_EnginePhysicsStep") / reporter.Median("BM_BareBulletStep"));
    std::printf("ratio %.3f\n", engine / bare);
    return 0;
}
