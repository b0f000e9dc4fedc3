// The shipped game drawn: its first level (Level1) and its largest (Level10) played from their start,
// with the playing screen's UI over them, drawn offscreen (SDL_VIDEODRIVER=offscreen; Mesa llvmpipe
// here, a software renderer) at 540x960 without multisampling, waiting for the GPU each frame.
// Reports the draw calls of the scene and of the UI, the instanced batches, the instances drawn and
// the frame's time.
//
// The last lines compare the two levels: the draw calls should be the same however many collections a
// level has, and the UI's should not change at all.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/Capture.h"
#include "bench/ShippedLevel.h"
#include "gameplay/LevelReader.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"

namespace {

constexpr int kWarmUp = 60;

void BM_GameDrawn(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Render::WindowOptions wo;
    wo.width = 540;
    wo.height = 960;
    wo.msaaSamples = 0;
    wo.vsync = false;
    std::string error;
    auto window = Render::Window::Open(wo, error);
    if (!window) return state.SkipWithError(error.c_str());
    std::unique_ptr<Render::GlRenderer> renderer;
    Bench::ShippedOptions o;
    o.logicLevel = static_cast<int>(state.range(0)) - 1;
    o.screenWidth = window->drawableSize().x;
    o.screenHeight = window->drawableSize().y;
    o.beforeLaunch = [&](Engine::World& world) {
        renderer = Render::GlRenderer::Create(window->gl(), error);
        if (renderer) renderer->Attach(world);
    };
    auto game = std::make_unique<Bench::ShippedLevel>(o);
    if (!renderer) return state.SkipWithError(error.c_str());
    if (!game->StartPlaying()) return state.SkipWithError("the level did not start");
    for (int i = 0; i < kWarmUp; ++i) game->PlayFrame();
    window->gl().Finish();
    for (auto _ : state) {
        game->PlayFrame();
        window->gl().Finish();
    }
    const Render::RenderStats& s = renderer->stats();
    state.counters["collections"] = KivGF::LevelReader::Instance()->TotalCollectionCount();
    state.counters["sceneDraws"] = s.drawCalls - s.uiDrawCalls;
    state.counters["uiDraws"] = s.uiDrawCalls;
    state.counters["batches"] = s.batches;
    state.counters["instances"] = s.instances;
    renderer.reset();  // before the world it is attached to
    game.reset();
}
BENCHMARK(BM_GameDrawn)->ArgName("level")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Bench::Capture reporter;
    Bench::RunWith(argc, argv, {}, reporter);
    const std::string first = "BM_GameDrawn/level:1", largest = "BM_GameDrawn/level:10";
    const double draws1 = reporter.Counter(first, "sceneDraws") + reporter.Counter(first, "uiDraws");
    const double draws10 = reporter.Counter(largest, "sceneDraws") + reporter.Counter(largest, "uiDraws");
    if (draws1 <= 0 || draws10 <= 0) return 1;
    for (const std::string& name : {first, largest})
        std::printf("%s: %4.0f collections, %3.0f scene and %3.0f UI draw calls, %.2f ms a frame\n",
                    name.c_str(), reporter.Counter(name, "collections"), reporter.Counter(name, "sceneDraws"),
                    reporter.Counter(name, "uiDraws"), reporter.Min(name));
    std::printf("ratio of draw calls (Level10 / Level1) %.2f, of UI draw calls %.2f\n", draws10 / draws1,
                reporter.Counter(largest, "uiDraws") / std::max(1.0, reporter.Counter(first, "uiDraws")));
    return 0;
}
