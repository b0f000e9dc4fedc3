// The whole game's headless frame against the bare physics beneath it. The shipped game plays its
// largest level (Level10) with one scripted finger: the hole drives a route through the level,
// swallows what it passes, drives to the sell point whenever it is full and stays until it is empty
// (the conveyor, the money bundles and the playing screen's labels all running). Every few seconds the
// engine's Bullet world is copied by hand into a bare one (BareReplica.h) and the next second of steps
// is recorded: where the hole and its rim went, which objects changed layer or left. The bare world
// then replays those steps alone.
//
// The last line is the ratio of the game's frames to the bare steps over the same simulated time:
// frames come 60 a second and physics steps 50, so both sides cover exactly the recorded seconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BareReplica.h"
#include "bench/Capture.h"
#include "bench/ShippedLevel.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace {

constexpr int kWarmUp = 120;          // frames of play before timing
constexpr int kFrames = 3600;         // one minute of play
constexpr int kSegmentEvery = 300;    // frames from one recording to the next
constexpr int kStepsPerSegment = 50;  // a second of physics steps each
constexpr float kStep = 0.02f;

using Clock = std::chrono::steady_clock;

// Back and forth through the rows and heaps of the first third of the level.
const std::vector<Bench::ShippedLevel::Waypoint> kRoute = {
    {{-14, 6}},       {{14, 6}},     {{14, 9}},    {{-14, 9}},      {{-14, 12}},
    {{14, 12}},       {{2.8f, 25}},  {{-12, 33}},  {{12, 33}},      {{7.6f, 39.5f}},
    {{-7.6f, 39.5f}}, {{-7.6f, 53}}, {{7.6f, 53}}, {{7.6f, 66.5f}}, {{-7.6f, 66.5f}},
    {{-7.6f, 80}},    {{7.6f, 80}},  {{0, 60}},    {{0, 30}}};

struct Session {
    Bench::ShippedLevel game{Bench::ShippedOptions{}};
    std::vector<std::unique_ptr<Bench::Recording>> recordings;
    double recordedGameSeconds = 0;  // the frames of play that the recordings cover
    double bulletSeconds = 0;        // of all timed frames, inside Bullet's steps
    double frameSeconds = 0;
    int frames = 0;
    bool ready = false;
};

Session& Shared() {
    static Session s;
    return s;
}

const btDiscreteDynamicsWorld& BulletOf(Session& s) {
    return s.game.world().Service<Engine::PhysicsWorld>().bulletWorld();
}

void BM_GameFrame(benchmark::State& state) {
    Session& s = Shared();
    if (!s.game.StartPlaying()) return state.SkipWithError("the level did not start");
    s.game.SetRoute(kRoute);
    for (int i = 0; i < kWarmUp; ++i) s.game.PlayFrame();
    auto& physics = s.game.world().Service<Engine::PhysicsWorld>();
    Bench::Recording* recording = nullptr;
    int frame = 0;
    for (auto _ : state) {
        if (frame % kSegmentEvery == 0) {
            s.recordings.push_back(std::make_unique<Bench::Recording>(BulletOf(s)));
            recording = s.recordings.back().get();
        }
        const int64_t stepsBefore = physics.stepCount();
        const double bulletBefore = physics.bulletSeconds();
        const auto start = Clock::now();
        s.game.PlayFrame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        s.bulletSeconds += physics.bulletSeconds() - bulletBefore;
        s.frameSeconds += seconds;
        ++s.frames;
        if (recording) {
            // The frame's steps, each with what the game changed by hand since the last one.
            for (int64_t k = stepsBefore; k < physics.stepCount() && recording; ++k) {
                recording->RecordStep(BulletOf(s));
                if (recording->steps.size() == kStepsPerSegment) recording = nullptr;
            }
            s.recordedGameSeconds += seconds;
        }
        ++frame;
    }
    const auto c = physics.TakeCensus();
    state.counters["objects"] = c.objects;
    state.counters["awake"] = c.awakeBodies;
    s.ready = true;
}
BENCHMARK(BM_GameFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

double g_bareSeconds = 0;
int g_bareSteps = 0;

void BM_BareStep(benchmark::State& state) {
    Session& s = Shared();
    if (!s.ready) return state.SkipWithError("no recording: the game frame did not run");
    int total = 0;
    for (auto& r : s.recordings) total += static_cast<int>(r->steps.size());
    size_t segment = 0, step = 0;
    auto replica = std::make_unique<Bench::BareReplica>(*s.recordings[0]);
    for (auto _ : state) {
        while (step == replica->stepCount()) {
            segment = (segment + 1) % s.recordings.size();
            step = 0;
            replica = std::make_unique<Bench::BareReplica>(*s.recordings[segment]);
        }
        const auto start = Clock::now();
        replica->Step(step++, kStep);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        g_bareSeconds += seconds;
        ++g_bareSteps;
    }
    state.counters["steps"] = total;
}
// Every recorded step exactly once.
BENCHMARK(BM_BareStep)
    ->Iterations((kFrames / kSegmentEvery) * kStepsPerSegment)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Bench::Capture reporter;
    Bench::RunWith(argc, argv, {}, reporter);
    Session& s = Shared();
    if (!s.ready || g_bareSteps == 0) return 1;
    const double frame = s.frameSeconds / s.frames * 1e6, bare = g_bareSeconds / g_bareSteps * 1e6;
    std::printf("game frame %.1f us (%.0f%% of it inside Bullet), bare Bullet step %.1f us\n", frame,
                100 * s.bulletSeconds / s.frameSeconds, bare);
    std::printf("per simulated second: game %.2f ms, bare Bullet %.2f ms\n", frame * 60 / 1000,
                bare * 50 / 1000);
    std::printf("ratio %.2f\n", s.recordedGameSeconds / g_bareSeconds);
    return 0;
}
