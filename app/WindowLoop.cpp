#include "app/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/GameStart.h"
#include "app/LoadFailureNotice.h"
#include "app/SanitizerSupport.h"
#include "platform/audio/MixerSoundBackend.h"
#include "platform/engine/Application.h"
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
    Engine::Log::Info("Window {0}x{1}: {2}", window->drawableSize().x, window->drawableSize().y,
                      window->description());
    auto renderer = Render::GlRenderer::Create(window->gl(), error);
    if (!renderer) {
        error = "the renderer cannot start: " + error;
        return Outcome::Failed;
    }
    renderer->Attach(world);
    world.SetInputBackend(std::make_unique<Render::SdlInput>());
    // A screenshot run is silent; a played one uses the sound device when there is one.
    if (!screenshot) Framework::GameEntry::Sound().SetBackend(Audio::MixerSoundBackend::OpenOrSilence());
    world.RunLoadHooks();
    auto load = GameStart::LoadLaunchScene();

    int frames = screenshot ? std::max(_o.atFrame, 1) : _o.frames;
    Uint64 last = SDL_GetPerformanceCounter();
    std::string failure;
    for (int i = 1; (frames < 0 || i <= frames) && !Engine::Application::quitRequested(); ++i) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double real =
            static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        world.Frame(screenshot ? kScreenshotFrameSeconds : std::min(real, kLongestFrameSeconds));
        if (failure.empty() && !(failure = GameStart::LoadFailure(*load)).empty()) {
            LoadFailureNotice::Show(failure);  // drawn from the next frame on
            if (screenshot) frames = std::max(frames, i + 1);
        }
        if (screenshot && i == frames) {
            if (!WriteScreenshot(*renderer, _o.screenshot, i)) {
                SanitizerSupport::KeepLibrariesLoaded();
                return Outcome::Failed;
            }
            break;
        }
        window->Swap();
    }
    SanitizerSupport::KeepLibrariesLoaded();  // before the window takes the driver's modules down
    if (failure.empty()) return Outcome::Finished;
    error = failure;
    return Outcome::LoadFailed;
}
