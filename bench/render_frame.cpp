// A drawn frame of a level: ground with a hole, N collections of the 13 kinds scattered in view, a
// light, drawn offscreen (SDL_VIDEODRIVER=offscreen; Mesa llvmpipe here). Reports the draw calls and
// what the world's frame costs with the renderer hooked in, waiting for the GPU to finish. A second
// set rotates every object each frame, as a level whose collections are all moving would.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/GroundOpening.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshLibrary.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderRegistry.h"
#include "platform/render/FramePlanner.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"

namespace {

using namespace Engine;

struct Kind {
    const char* name;
    const char* mesh;
    const char* color;
    float specular;
};
// The collection kinds of the game, each with its own mesh and material.
const Kind kKinds[13] = {
    {"Amethyst", "Gem", "#B57BFF", 1},          {"CoinCopper", "Coin", "#D9824B", 0.8f},
    {"CoinDoge", "Coin", "#E8C15A", 0.7f},      {"CoinEthereum", "Coin", "#8A92F0", 0.75f},
    {"CoinGold", "Coin", "#FFC83D", 0.9f},      {"CoinSilver", "Coin", "#D8DCE6", 0.85f},
    {"Crystal", "Crystal", "#8FE3FF", 1},       {"Emerald", "Gem", "#2FD47A", 0.95f},
    {"HeartStone", "Gem", "#FF4F7A", 0.9f},     {"IngotBronze", "Ingot", "#CD7F32", 0.8f},
    {"IngotSilver", "Ingot", "#C9CED8", 0.85f}, {"Pearl", "Pearl", "#FFF4F0", 0.7f},
    {"Sapphire", "Gem", "#2F80FF", 1.05f}};

GameObject* Place(const std::string& name, const char* mesh, glm::vec3 at, std::shared_ptr<Material> m) {
    auto* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<MeshFilter>()->mesh = MeshLibrary::Find(mesh);
    go->AddComponent<MeshRenderer>()->materials = {std::move(m)};
    return go;
}

std::shared_ptr<Material> MaterialOf(const char* hex, float specular) {
    auto m = std::make_shared<Material>();
    Color::FromHex(hex, m->color);
    m->specular = specular;
    return m;
}

void BuildLevel(int count, std::vector<Transform*>& placed) {
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 20, -14});
    cam->transform().SetLocalEulerAngles({50, 0, 0});
    cam->AddComponent<Camera>()->fieldOfView = 45;
    GameObject::Create("Sun")->AddComponent<Light>()->transform().SetLocalEulerAngles({50, -30, 0});
    auto ground = Place("Ground", "Plane", {0, 0, 0}, MaterialOf("#9EDB6E", 0));
    ground->GetComponent<MeshRenderer>()->ground = true;
    ground->transform().SetLocalScale({40, 1, 80});
    auto* hole = Place("Hole", "Ring", {0, 0, 2}, MaterialOf("#FFFFFF", 0.5f));
    hole->transform().SetLocalScale({3, 1, 3});
    hole->AddComponent<GroundOpening>();
    // Every object its own material of its kind's values, as inline materials of templates are.
    RandomSource random(7);
    auto range = [&random](double lo, double hi) {
        return static_cast<float>(lo + (hi - lo) * random.NextDouble());
    };
    for (int i = 0; i < count; ++i) {
        const Kind& k = kKinds[i % 13];
        const glm::vec3 at(range(-8, 8), 0.3f, range(-3, 22));
        GameObject* go = Place(k.name, k.mesh, at, MaterialOf(k.color, k.specular));
        go->transform().SetLocalEulerAngles({0, range(0, 360), 0});
        go->transform().SetLocalScale(glm::vec3(0.6f));
        placed.push_back(&go->transform());
    }
}

void RenderFrame(benchmark::State& state, bool moving) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetLevel(LogLevel::Error);
    Render::WindowOptions wo;
    wo.msaaSamples = static_cast<int>(state.range(1));
    wo.vsync = false;
    std::string error;
    auto window = Render::Window::Open(wo, error);
    if (!window) return state.SkipWithError(error.c_str());
    WorldOptions o;
    o.screenWidth = window->drawableSize().x;
    o.screenHeight = window->drawableSize().y;
    World world(o);
    auto renderer = Render::GlRenderer::Create(window->gl(), error);
    if (!renderer) return state.SkipWithError(error.c_str());
    renderer->Attach(world);
    std::vector<Transform*> placed;
    BuildLevel(static_cast<int>(state.range(0)), placed);
    world.Frame(1.0 / 60);
    window->gl().Finish();
    for (auto _ : state) {
        if (moving)
            for (Transform* t : placed) t->Rotate({0, 1, 0});
        world.Frame(1.0 / 60);
        window->gl().Finish();
    }
    const Render::RenderStats& s = renderer->stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["batches"] = s.batches;
    state.counters["instances"] = s.instances;
    state.counters["triangles"] = s.triangles;
    state.counters["msaa"] = window->msaaSamples();
    renderer.reset();
}

void BM_RenderFrame(benchmark::State& state) {
    RenderFrame(state, false);
}
void BM_RenderFrameAllMoving(benchmark::State& state) {
    RenderFrame(state, true);
}

// The batching alone, without OpenGL: gathering the renderers, culling, grouping the instances.
void BM_PlanFrame(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    World world;
    std::vector<Transform*> placed;
    BuildLevel(static_cast<int>(state.range(0)), placed);
    Render::FramePlanner planner;
    Render::FramePlan plan;
    auto& registry = world.Service<RenderRegistry>();
    for (auto _ : state) {
        planner.Build(*Camera::main(), registry, {0, 0, 1080, 1920}, plan);
        benchmark::DoNotOptimize(plan.instances.data());
    }
    state.counters["batches"] = static_cast<double>(plan.batches.size());
}
BENCHMARK(BM_PlanFrame)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Arguments: objects, multisampling (0 as the tests draw, 4 as the window does).
BENCHMARK(BM_RenderFrame)
    ->Args({200, 0})
    ->Args({2000, 0})
    ->Args({200, 4})
    ->Args({2000, 4})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameAllMoving)->Args({200, 0})->Args({2000, 0})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
