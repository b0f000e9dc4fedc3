// Step time as the number of sleeping bodies grows (500, 2,000, 5,000) with the same 200 awake ones and
// triggers, through the engine's physics and on bare Bullet: sleeping bodies should cost close to
// nothing.
#include <benchmark/benchmark.h>

#include "bench/LevelWorld.h"

namespace {

constexpr int kAwake = 200;

void BM_EngineStepWithSleeping(benchmark::State& state) {
    Bench::EngineLevel level(Bench::MakeLevel(static_cast<int>(state.range(0)), kAwake));
    for (int i = 0; i < 100; ++i) level.Step();
    for (auto _ : state) level.Step();
}
BENCHMARK(BM_EngineStepWithSleeping)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1);

void BM_BareStepWithSleeping(benchmark::State& state) {
    Bench::BareLevel level(Bench::MakeLevel(static_cast<int>(state.range(0)), kAwake));
    for (int i = 0; i < 100; ++i) level.Step();
    for (auto _ : state) level.Step();
}
BENCHMARK(BM_BareStepWithSleeping)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond)->MinTime(1);

// Only sleeping bodies and the triggers: what the sleeping ones cost on their own.
void BM_EngineStepOnlySleeping(benchmark::State& state) {
    Bench::EngineLevel level(Bench::MakeLevel(static_cast<int>(state.range(0)), 0));
    for (int i = 0; i < 10; ++i) level.Step();
    for (auto _ : state) level.Step();
}
BENCHMARK(BM_EngineStepOnlySleeping)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1);

void BM_BareStepOnlySleeping(benchmark::State& state) {
    Bench::BareLevel level(Bench::MakeLevel(static_cast<int>(state.range(0)), 0));
    for (int i = 0; i < 10; ++i) level.Step();
    for (auto _ : state) level.Step();
}
BENCHMARK(BM_BareStepOnlySleeping)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond)->MinTime(1);

}  // namespace

BENCHMARK_MAIN();
