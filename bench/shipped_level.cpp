// The largest shipped level as the game shows it: Level10 with the level after it (Level9) at the
// bridge's end, three times its size, seen from the camera rig of the base scene at the level's start
// on a 1080x1920 screen. Reports what a frame costs with and without the land and scenery beyond the
// walls ("dressed" 1 and 0): the frame plan alone (gathering, culling, batching), a drawn frame
// offscreen (SDL_VIDEODRIVER=offscreen; Mesa llvmpipe here) with its draw calls and instances, and the
// world's frame without a renderer (physics and updates: the idle cost of the level).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderRegistry.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/render/FramePlanner.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"

namespace {

using namespace Engine;

constexpr const char* kFolder = "Assets/GameMain/Scenes/Level/";

GameObject* LevelRoot(const std::string& name) {
    for (GameObject* go : SceneManager::GetSceneByPath(kFolder + name + ".scene").GetRootGameObjects())
        if (go->name() == "Level") return go;
    return nullptr;
}

// The flow's arrangement: the level played with its walls up, the next one beyond its bridge, scaled.
bool LoadShipped(bool dressed, std::string& error) {
    for (const char* scene : {"LevelBase", "Level10", "Level9"})
        if (!SceneManager::LoadScene(std::string(kFolder) + scene + ".scene").isLoaded()) {
            error = std::string("cannot load ") + scene;
            return false;
        }
    GameObject* played = LevelRoot("Level10");
    GameObject* next = LevelRoot("Level9");
    Transform* end = played ? played->transform().Find("Bridge/BridgeEnd") : nullptr;
    if (!next || !end) {
        error = "the shipped levels lack their roots or the bridge's end";
        return false;
    }
    played->transform().Find("Walls")->gameObject().SetActive(true);
    next->transform().SetPosition({0, 0, end->position().z});
    next->transform().SetLocalScale(glm::vec3(3));
    if (!dressed)
        for (GameObject* level : {played, next})
            for (const char* part : {"Surroundings", "Walls/Behind"})
                if (Transform* t = level->transform().Find(part)) t->gameObject().SetActive(false);
    return true;
}

WorldOptions Options(int width, int height) {
    WorldOptions o;
    o.assetRoot = HOLE_SOURCE_ASSETS;
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
}

void BM_ShippedLevelPlan(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    World world(Options(1080, 1920));
    std::string error;
    if (!LoadShipped(state.range(0) != 0, error)) return state.SkipWithError(error.c_str());
    world.Frame(1.0 / 60);
    Render::FramePlanner planner;
    Render::FramePlan plan;
    auto& registry = world.Service<RenderRegistry>();
    for (auto _ : state) {
        planner.Build(*Camera::main(), registry, {0, 0, 1080, 1920}, plan);
        benchmark::DoNotOptimize(plan.instances.data());
    }
    state.counters["batches"] = static_cast<double>(plan.batches.size());
    state.counters["instances"] = static_cast<double>(plan.instances.size());
    state.counters["culled"] = plan.culled;
}

void BM_ShippedLevelDrawn(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetLevel(LogLevel::Error);
    Render::WindowOptions wo;
    wo.width = 540;
    wo.height = 960;
    wo.msaaSamples = 0;
    wo.vsync = false;
    std::string error;
    auto window = Render::Window::Open(wo, error);
    if (!window) return state.SkipWithError(error.c_str());
    World world(Options(window->drawableSize().x, window->drawableSize().y));
    auto renderer = Render::GlRenderer::Create(window->gl(), error);
    if (!renderer) return state.SkipWithError(error.c_str());
    renderer->Attach(world);
    if (!LoadShipped(state.range(0) != 0, error)) return state.SkipWithError(error.c_str());
    world.Frame(1.0 / 60);
    window->gl().Finish();
    for (auto _ : state) {
        world.Frame(1.0 / 60);
        window->gl().Finish();
    }
    const Render::RenderStats& s = renderer->stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    renderer.reset();
}

void BM_ShippedLevelIdleFrame(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    World world(Options(1080, 1920));
    std::string error;
    if (!LoadShipped(state.range(0) != 0, error)) return state.SkipWithError(error.c_str());
    world.Frames(120, 1.0 / 60);  // what was thrown about settles
    for (auto _ : state) world.Frame(1.0 / 60);
}

BENCHMARK(BM_ShippedLevelPlan)->ArgName("dressed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShippedLevelDrawn)->ArgName("dressed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShippedLevelIdleFrame)->ArgName("dressed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
