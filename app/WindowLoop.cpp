#include "app/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/GameStart.h"
#include "app/LoadFailureNotice.h"
#include "app/SanitizerSupport.h"
#include "app/Session.h"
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

// The ad placeholders drawn over the game take the mouse first, as a phone's ad screen takes the touch;
// the session records the presses they take.
std::unique_ptr<Render::SdlInput> InputUnderAds(Session& session) {
    auto input = std::make_unique<Render::SdlInput>();
    input->SetCover({[&session](glm::vec2 p) {
                         auto ads = Bridge::AdPlaceholders::Current();
                         const glm::vec2 screen(Engine::Screen::width(), Engine::Screen::height());
                         if (!ads || !ads->Press(p, screen)) return false;
                         session.AdPressed(p);
                         return true;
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
    Options o = _o;
    auto session = Session::Prepare(o, error);
    if (!session) return Outcome::Failed;

    Engine::World world(GameStart::WorldOptionsFor(o, window->drawableSize().x, window->drawableSize().y));
    Engine::Log::OpenFile(world.dataDir() / "hole.log");
    GameStart::ApplyHostFacts(o);
    Engine::Log::Info("Window {0}x{1}: {2}", window->drawableSize().x, window->drawableSize().y,
                      window->description());
    auto renderer = Render::GlRenderer::Create(window->gl(), error);
    if (!renderer) {
        error = "the renderer cannot start: " + error;
        return Outcome::Failed;
    }
    renderer->Attach(world);
    // A script, a replay or the automatic player gives the fingers instead of the mouse, the same way
    // as headless.
    world.SetInputBackend(
        session->MakeInput(InputUnderAds(*session), glm::vec2(window->drawableSize()),
                           {static_cast<float>(o.windowWidth), static_cast<float>(o.windowHeight)}));
    // A screenshot run is silent; a played one uses the sound device when there is one.
    if (!screenshot) Framework::GameEntry::Sound().SetBackend(Audio::MixerSoundBackend::OpenOrSilence());
    world.RunLoadHooks();
    GameStart::LoadLaunchScene();  // a failure is shown from the first frame's end on

    const int shotFrame = o.atFrame > 0 ? o.atFrame : session->StageReadyFrame();
    int frames = screenshot ? shotFrame : session->FrameLimit(false);
    int played = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const Uint64 start = last;
    std::string failure;
    for (int i = 1; (frames < 0 || i <= frames) && !Engine::Application::quitRequested(); ++i) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double real =
            static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        // A screenshot keeps the fixed frame time, so it shows the same frame as headless.
        const double seconds = screenshot ? Session::kFixedFrameSeconds
                                          : session->FrameSeconds(i, std::min(real, kLongestFrameSeconds));
        session->BeforeFrame(i, seconds);
        world.Frame(seconds);
        session->AfterFrame(i);
        played = i;
        if (failure.empty() && !(failure = GameStart::LoadFailure()).empty()) {
            LoadFailureNotice::Show(failure);  // drawn from the next frame on
            if (screenshot) frames = std::max(frames, i + 1);
        }
        if (screenshot && i == frames) {
            if (!WriteScreenshot(*renderer, o.screenshot, i)) {
                SanitizerSupport::KeepLibrariesLoaded();
                return Outcome::Failed;
            }
            break;
        }
        window->Swap();
        if (session->Done()) break;
    }
    SanitizerSupport::KeepLibrariesLoaded();  // before the window takes the driver's modules down
    if (!failure.empty()) {
        error = failure;
        return Outcome::LoadFailed;
    }
    const double wall = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    if (!session->Finish(played, wall, error)) return Outcome::Failed;
    return session->ExitStatus() == 0 ? Outcome::Finished : Outcome::Stopped;
}
