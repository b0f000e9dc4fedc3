// One frame of a world with N objects, each with one trivial Update component.
#include <benchmark/benchmark.h>

#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"

namespace {

class Spinner : public Engine::Component {
public:
    float angle = 0;
    void Update() override { angle += 1.f; }
};

// Items are frames times objects, so the reported rate is component updates per second.
void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    Engine::World world;
    for (int i = 0; i < state.range(0); ++i) Engine::GameObject::Create("Obj")->AddComponent<Spinner>();
    // One frame runs untimed, so any work done only on the first frame stays out of the
    // measurement.
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same loop without the added component, so its 10,000-object result, set against the one
// above, shows what the Update components add to a frame.
void BM_FrameWithStaticObjects(benchmark::State& state) {
    Engine::World world;
    for (int i = 0; i < state.range(0); ++i) Engine::GameObject::Create("Obj");
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(1.0 / 60);
}
BENCHMARK(BM_FrameWithStaticObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
