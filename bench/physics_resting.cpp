// What resting collections cost a physics step. 128 coins (the shipped coin's hull, mass and sleep
// threshold) lie on the ground of a level, taken into play the way a level does it (turned dynamic and
// put to sleep, then the level's root scale reset to 1), in three layouts: touching in rows, 0.1 m
// apart as the level author lays them, and a three-layer heap. Each layout is measured as loaded and
// after a disturbance (one coin of each row or heap woken, as the hole passing by does, then 5 s).
// Sleeping coins should cost next to nothing: the counters give the bodies awake. The game's gravity
// (60 m/s²) is set, as the level flow sets it. The last lines sum up the fastest repetitions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/Capture.h"
#include "gameplay/DropInHoleAble.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/LayerMask.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"

namespace {

constexpr int kCoins = 128;
constexpr float kRadius = 0.4f, kHeight = 0.1f;  // the shipped coin's hull
constexpr double kStep = 0.02;

enum class Layout { Touching, Apart, Heap };

std::vector<glm::vec3> CoinHull() {
    std::vector<glm::vec3> points;
    for (float y : {0.f, kHeight})
        for (int k = 0; k < 12; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / 12;
            points.emplace_back(kRadius * std::cos(a), y, kRadius * std::sin(a));
        }
    return points;
}

// Rows of 16 along x, one row after another along z; a heap is 3 layers of 3 × 3 coins, each layer
// resting on the one below.
std::vector<glm::vec3> Places(Layout layout) {
    std::vector<glm::vec3> out;
    const float d = 2 * kRadius;
    for (int i = 0; i < kCoins; ++i) {
        if (layout == Layout::Heap) {
            const int heap = i / 27, inHeap = i % 27, layer = inHeap / 9, cell = inHeap % 9;
            const glm::vec3 base(-12.f + 6.f * static_cast<float>(heap % 5), 0,
                                 -6.f + 6.f * static_cast<float>(heap / 5));
            out.push_back(base +
                          glm::vec3(d * static_cast<float>(cell % 3), kHeight * static_cast<float>(layer),
                                    d * static_cast<float>(cell / 3)) +
                          glm::vec3(0.1f * static_cast<float>(layer)));
        } else {
            const float step = layout == Layout::Touching ? d : d + 0.1f;
            out.emplace_back(-8 + step * static_cast<float>(i % 16), 0,
                             -8 + 2.f * static_cast<float>(i / 16));
        }
    }
    return out;
}

class RestingLevel {
public:
    explicit RestingLevel(Layout layout) : _world(Options()) {
        using namespace Engine;
        _world.Service<PhysicsWorld>().SetGravity({0, -60, 0});  // the game's gravity
        _root = GameObject::Create("Level");
        auto* ground = GameObject::Create("Ground", &_root->transform());
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({35, 1, 220});
        const auto hull = CoinHull();
        for (const glm::vec3& p : Places(layout)) {
            auto* coin = GameObject::Create("Coin", &_root->transform());
            coin->transform().SetPosition(p);
            coin->AddComponent<MeshCollider>()->SetPoints(hull);
            _coins.push_back(coin->AddComponent<KivGF::DropInHoleAble>());
        }
        _world.Frame(kStep);
        // Into play as a level's collections are, then the level's scale is reset.
        for (KivGF::DropInHoleAble* c : _coins) c->ActiveRigidBody();
        _root->transform().SetLocalScale({1, 1, 1});
        _world.Frames(150, kStep);
    }
    // One coin of each row (or heap) is nudged awake, then 5 s pass.
    void Disturb(Layout layout) {
        const int group = layout == Layout::Heap ? 27 : 16;
        for (size_t i = 0; i < _coins.size(); i += group)
            _coins[i]->Body()->AddForce({0.3f, 0, 0}, Engine::ForceMode::VelocityChange);
        _world.Frames(250, kStep);
    }
    void Step() { _world.Frame(kStep); }
    Engine::PhysicsWorld::Census Census() { return _world.Service<Engine::PhysicsWorld>().TakeCensus(); }

private:
    static Engine::WorldOptions Options() {
        Engine::Log::SetLevel(Engine::LogLevel::Error);
        Engine::WorldOptions o;
        o.assetRoot = HOLE_SOURCE_ASSETS;
        return o;
    }
    Engine::World _world;
    Engine::GameObject* _root = nullptr;
    std::vector<KivGF::DropInHoleAble*> _coins;
};

void Resting(benchmark::State& state, Layout layout, bool disturbed) {
    RestingLevel level(layout);
    if (disturbed) level.Disturb(layout);
    for (auto _ : state) level.Step();
    const auto c = level.Census();
    state.counters["awake"] = c.awakeBodies;
    state.counters["contacts"] = c.contacts;
}

void BM_RestingTouching(benchmark::State& s) {
    Resting(s, Layout::Touching, false);
}
void BM_RestingApart(benchmark::State& s) {
    Resting(s, Layout::Apart, false);
}
void BM_RestingHeaps(benchmark::State& s) {
    Resting(s, Layout::Heap, false);
}
void BM_DisturbedTouching(benchmark::State& s) {
    Resting(s, Layout::Touching, true);
}
void BM_DisturbedApart(benchmark::State& s) {
    Resting(s, Layout::Apart, true);
}
void BM_DisturbedHeaps(benchmark::State& s) {
    Resting(s, Layout::Heap, true);
}
BENCHMARK(BM_RestingTouching)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestingApart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestingHeaps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DisturbedTouching)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DisturbedApart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DisturbedHeaps)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Bench::Capture reporter;
    Bench::RunWith(argc, argv, {"--benchmark_repetitions=3"}, reporter);
    for (const char* layout : {"Touching", "Apart", "Heaps"}) {
        const std::string loaded = std::string("BM_Resting") + layout,
                          hit = std::string("BM_Disturbed") + layout;
        std::printf(
            "%-8s as loaded %7.1f us a step (%3.0f awake), after a disturbance %7.1f us (%3.0f awake)\n",
            layout, reporter.Min(loaded), reporter.Counter(loaded, "awake"), reporter.Min(hit),
            reporter.Counter(hit, "awake"));
    }
    return 0;
}
