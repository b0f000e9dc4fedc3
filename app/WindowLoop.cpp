#include "app/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/GameStart.h"
#include "app/InputScript.h"
#include "app/RunReport.h"
#include "app/ScreenStage.h"
#include "platform/audio/MixerSoundBackend.h"
#include "platform/bridge/AdPlaceholders.h"
#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/GameEntry.h"
#include "platform/render/Bitmap.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/SdlInput.h"
#include "platform/render/Window.h"

namespace {

constexpr double kScreenshotFrameSeconds = 1.0 / 60.0;
constexpr double kLongestFrameSeconds = 0.25;  // a stall (dragging the window, a breakpoint) is not played

bool WriteScreenshot(const Render::GlRenderer& renderer, const std::string& file, int frame) {
    Render::Bitmap img;
    std::string error;
    if (!renderer.ReadPixels(img) || !img.WritePng(file, error)) {
        std::fprintf(stderr, "hole: cannot write the screenshot %s: %s\n", file.c_str(),
                     error.empty() ? "the frame cannot be read" : error.c_str());
        return false;
    }
    std::printf("hole: wrote %s (frame %d, %dx%d)\n", file.c_str(), frame, img.width, img.height);
    return true;
}

// The ad placeholders drawn over the game take the mouse first, as a phone's ad screen takes the touch.
std::unique_ptr<Render::SdlInput> InputUnderAds() {
    auto input = std::make_unique<Render::SdlInput>();
    input->SetCover({[](glm::vec2 p) {
                         auto ads = Bridge::AdPlaceholders::Current();
                         const glm::vec2 screen(Engine::Screen::width(), Engine::Screen::height());
                         return ads && ads->Press(p, screen);
                     },
                     [] {
                         auto ads = Bridge::AdPlaceholders::Current();
                         return ads && ads->covering();
                     }});
    return input;
}

}  // namespace

WindowLoop::Outcome WindowLoop::Run(std::string& error) {
    const bool screenshot = !_o.screenshot.empty();
    Render::WindowOptions wo;
    wo.width = _o.windowWidth;
    wo.height = _o.windowHeight;
    wo.vsync = !screenshot;
    auto window = Render::Window::Open(wo, error);
    if (!window) return Outcome::NoWindow;

    Engine::World world(GameStart::WorldOptionsFor(_o, window->drawableSize().x, window->drawableSize().y));
    Engine::Log::OpenFile(world.dataDir() / "hole.log");
    GameStart::ApplyHostFacts(_o);
    Engine::Log::Info("Window {0}x{1}: {2}", window->drawableSize().x, window->drawableSize().y,
                      window->description());
    auto renderer = Render::GlRenderer::Create(window->gl(), error);
    if (!renderer) {
        error = "the renderer cannot start: " + error;
        return Outcome::Failed;
    }
    renderer->Attach(world);
    // A scripted run plays its script instead of the mouse, the same way it plays headless.
    std::unique_ptr<InputScript> script;
    Engine::ScriptedInput* fingers = nullptr;
    const ScreenStage* stage = _o.show.empty() ? nullptr : ScreenStages::Find(_o.show);
    ScreenStageContext staging;
    staging.screen = glm::vec2(window->drawableSize());
    if (stage) {
        auto backend = std::make_unique<Engine::ScriptedInput>();
        staging.fingers = backend.get();
        world.SetInputBackend(std::move(backend));
    } else if (!_o.input.empty()) {
        script = InputScript::Load(_o.input, error);
        if (!script) return Outcome::Failed;
        script->SetScale({static_cast<float>(_o.windowWidth), static_cast<float>(_o.windowHeight)},
                         glm::vec2(window->drawableSize()));
        auto backend = std::make_unique<Engine::ScriptedInput>();
        fingers = backend.get();
        world.SetInputBackend(std::move(backend));
    } else {
        world.SetInputBackend(InputUnderAds());
    }
    // A screenshot run is silent; a played one uses the sound device when there is one.
    if (!screenshot) Framework::GameEntry::Sound().SetBackend(Audio::MixerSoundBackend::OpenOrSilence());
    world.RunLoadHooks();
    if (!GameStart::LoadLaunchScene(error)) return Outcome::Failed;

    const int shotFrame = _o.atFrame > 0 ? _o.atFrame : stage ? stage->readyFrame : 1;
    const int frames = screenshot ? shotFrame : _o.frames;
    int played = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    for (int i = 1; (frames < 0 || i <= frames) && !Engine::Application::quitRequested(); ++i) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double real =
            static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        if (script) script->Apply(i, *fingers);
        if (stage) stage->step(i, staging);
        // A scripted run keeps the fixed frame time, so it plays the same as headless.
        const bool fixed = screenshot || script || stage;
        world.Frame(fixed ? kScreenshotFrameSeconds : std::min(real, kLongestFrameSeconds));
        played = i;
        if (screenshot && i == frames)
            return WriteScreenshot(*renderer, _o.screenshot, i) ? Outcome::Finished : Outcome::Failed;
        window->Swap();
    }
    if (!_o.report.empty() && !RunReport::Write(_o.report, played, error)) return Outcome::Failed;
    return Outcome::Finished;
}
