/*
 * Runs the game with no window by driving the session and the world in step. Start makes the
 * session first, since the world's size and input come from it, and loads the launch scene last.
 * Step plays one frame between the session's BeforeFrame and AfterFrame, and Finish has the
 * session write its results and picks the exit status. A failed load reaches Finish through
 * _failed and _error, which Step sets, so Start still returns true after a failed launch scene and
 * the first Step ends the run.
 */
#include "app/HeadlessLoop.h"

#include <cstdio>

#include "app/ExitCode.h"
#include "app/GameStart.h"
#include "app/QuitSignals.h"
#include "platform/engine/Application.h"
#include "platform/engine/io/Log.h"

namespace {
constexpr glm::ivec2 kScreen{1080, 1920};  // a portrait phone's pixels
}  // namespace

HeadlessLoop::~HeadlessLoop() = default;

bool HeadlessLoop::Start(std::string& error, const std::function<void(Engine::World&)>& attach) {
    _o.headless = true;  // also when the window found no display
    _session = Session::Prepare(_o, error);
    if (!_session) return false;
    if (!_o.soakLog.empty() && !(_soak = SoakLog::Open(_o.soakLog, error))) return false;
    const glm::ivec2 screen = _session->Screen(kScreen);
    _world = std::make_unique<Engine::World>(GameStart::WorldOptionsFor(_o, screen.x, screen.y));
    Engine::Log::OpenFile(_world->dataDir() / "hole.log");
    GameStart::ApplyHostFacts(_o);
    if (attach) attach(*_world);
    _world->SetInputBackend(
        _session->MakeInput(nullptr, glm::vec2(screen),
                            {static_cast<float>(_o.windowWidth), static_cast<float>(_o.windowHeight)}));
    _world->RunLoadHooks();
    GameStart::LoadLaunchScene();  // a failure ends the first step
    _limit = _session->FrameLimit(true);
    QuitSignals::Install();  // SIGTERM and SIGINT end the run as a quit does: saved, status 0
    _wallStart = std::chrono::steady_clock::now();
    return true;
}

bool HeadlessLoop::Step() {
    // Asked before the frame too, so that after a failed launch scene not even one frame runs.
    if (_error = GameStart::LoadFailure(); !_error.empty()) _failed = true;
    if (_failed || (_limit >= 0 && _played >= _limit) || Engine::Application::quitRequested()) return false;
    // Frames count from 1 while _played counts finished ones: with a limit of 3, frames 1, 2 and 3
    // run and the fourth call returns false. A negative limit sets no end.
    const int i = _played + 1;
    const double seconds = _session->FrameSeconds(i, Session::kFixedFrameSeconds);
    _session->BeforeFrame(i, seconds);
    const auto frameStart = std::chrono::steady_clock::now();
    _world->Frame(seconds);
    if (_soak)
        _soak->AfterFrame(
            *_world, std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count());
    _session->AfterFrame(i);
    // Set before the checks below, so a frame that ends the run is still counted in what Finish
    // reports.
    _played = i;
    if (_error = GameStart::LoadFailure(); !_error.empty()) {
        _failed = true;
        return false;
    }
    if (QuitSignals::Received()) {
        Engine::Log::Info("Quit signal: saving and ending the run.");
        return false;  // the world's end saves what is unsaved
    }
    return !_session->Done();
}

int HeadlessLoop::Finish() {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - _wallStart).count();
    if (_failed) std::fprintf(stderr, "hole: cannot go on: %s\n", _error.c_str());
    std::string error;
    const bool written = _session->Finish(_played, wall, error);
    if (!written) std::fprintf(stderr, "hole: %s\n", error.c_str());
    // A failed load outranks a failed write: both are printed, but the status is BrokenAsset.
    if (_failed) return Code(ExitCode::BrokenAsset);
    return !written ? Code(ExitCode::Failed) : _session->ExitStatus();
}
