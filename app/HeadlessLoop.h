#pragma once
// The game headless: no window, no sound, fixed frame times, as fast as the machine runs it. `hole
// --headless` is this loop; the tests and the benchmarks drive it the same way, a frame at a time.
//
//   HeadlessLoop loop(options);
//   if (!loop.Start(error)) ...;
//   while (loop.Step()) {}
//   return loop.Finish();
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Session.h"
#include "app/SoakLog.h"
#include "platform/engine/World.h"

class HeadlessLoop {
public:
    explicit HeadlessLoop(Options options) : _o(std::move(options)) {}
    ~HeadlessLoop();

    // Makes the session and the world and loads the launch scene; `attach` sees the world before anything
    // runs in it (a renderer). False with a reason; a launch scene that fails to load is told by Finish.
    bool Start(std::string& error, const std::function<void(Engine::World&)>& attach = {});
    // Runs one frame; false once the run is over: the frames ran out, the session is done, the
    // application quit or the launch scene failed.
    bool Step();
    // Writes what the session was asked to write; the exit status (ExitCode: 0, 1 when something
    // failed or the automatic player stopped, 3 when an asset the game needs did not load). Errors go
    // to stderr.
    int Finish();

    Session& session() { return *_session; }
    Engine::World& world() { return *_world; }
    int played() const { return _played; }

private:
    Options _o;
    std::unique_ptr<Session> _session;
    std::unique_ptr<Engine::World> _world;
    std::unique_ptr<SoakLog> _soak;
    int _limit = -1;
    int _played = 0;
    bool _failed = false;  // an asset the game needs did not load
    std::string _error;
    std::chrono::steady_clock::time_point _wallStart;
};
