// The whole game's headless frame against the bare physics beneath it. The shipped game plays its
// largest level (Level10) with one scripted finger: the hole drives a route through the level,
// swallows what it passes, drives to the sell point whenever it is full and stays until it is empty
// (the conveyor, the money bundles, the upgrade panel and the playing screen's labels all running).
// Every few seconds the engine's Bullet world is copied by hand into a bare one (BareReplica.h) and
// the next second of steps is recorded, each just before and after it is taken: what the game made,
// moved, pushed, woke or took out. The recording's own time is taken out of the frames it runs in.
// The bare world then replays those steps alone.
//
// A fresh Bullet world spends its first steps sorting its broadphase (one step of a replica costs
// milliseconds), so the first kWarmSteps of every recording are left out on both sides: the replica
// takes them untimed, and the game's frames before them are not counted.
//
// The last line is the ratio of the game's cost per simulated second (frames come 60 a second) to the
// bare world's (steps come 50 a second), over the recorded stretches.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BareReplica.h"
#include "bench/Capture.h"
#include "bench/ShippedLevel.h"
#include "gameplay/PlayStats.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace {

constexpr int kWarmUp = 120;          // frames of play before timing
constexpr int kFrames = 3600;         // one minute of play
constexpr int kSegmentEvery = 300;    // frames from one recording to the next
constexpr int kStepsPerSegment = 50;  // a second of physics steps each
constexpr int kWarmSteps = 2;         // of each, not timed
constexpr float kStep = 0.02f;

using Clock = std::chrono::steady_clock;

// Resident memory of the process, in bytes.
size_t Resident() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Back and forth through the rows at the start, through the upgrade zone (its panel opens), round the
// sell point's belt, over the silver rows and up and down the carpet of coins between the pillars.
const std::vector<Bench::ShippedLevel::Waypoint> kRoute = {
    {{-8, 6}},    {{8, 6}},     {{8, 9}},     {{-8, 9}},    {{-8, 12}},   {{8, 12}},     {{6.5f, 24}},
    {{2.8f, 21}}, {{2.8f, 31}}, {{-8, 33}},   {{8, 34.5f}}, {{8, 39.5f}}, {{-8, 39.5f}}, {{-8, 84}},
    {{0, 84}},    {{0, 39.5f}}, {{8, 39.5f}}, {{8, 84}},    {{0, 60}},    {{0, 30}}};

struct Session {
    Bench::ShippedLevel game{Bench::ShippedOptions{}};
    std::vector<std::unique_ptr<Bench::Recording>> recordings;
    double recordedGameSeconds = 0;  // the frames of play that the recordings cover, past their warm-up
    int recordedFrames = 0;
    size_t resident = 0;       // once the minute of play is over, before the recordings are replayed
    double bulletSeconds = 0;  // of all timed frames, inside Bullet's steps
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
    double watching = 0;  // seconds the recording took within this frame
    physics.SetStepWatcher([&](bool before) {
        if (!recording) return;
        const auto start = Clock::now();
        if (before) {
            recording->Before(BulletOf(s));
        } else {
            recording->After(BulletOf(s));
            if (recording->steps.size() == kStepsPerSegment) recording = nullptr;
        }
        watching += std::chrono::duration<double>(Clock::now() - start).count();
    });
    const KivGF::PlayStatsData before = KivGF::PlayStats::Get();
    float metres = 0;
    glm::vec2 was = s.game.HoleAt();
    int frame = 0;
    for (auto _ : state) {
        if (frame % kSegmentEvery == 0) {
            s.recordings.push_back(std::make_unique<Bench::Recording>(BulletOf(s)));
            recording = s.recordings.back().get();
        }
        const bool recorded = recording != nullptr && recording->steps.size() >= kWarmSteps;
        const double bulletBefore = physics.bulletSeconds();
        watching = 0;
        const auto start = Clock::now();
        s.game.PlayFrame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count() - watching;
        state.SetIterationTime(seconds);
        s.bulletSeconds += physics.bulletSeconds() - bulletBefore;
        s.frameSeconds += seconds;
        ++s.frames;
        if (recorded) s.recordedGameSeconds += seconds, ++s.recordedFrames;
        metres += glm::length(s.game.HoleAt() - was);
        was = s.game.HoleAt();
        ++frame;
    }
    physics.SetStepWatcher({});
    s.resident = Resident();
    const auto c = physics.TakeCensus();
    state.counters["objects"] = c.objects;
    state.counters["awake"] = c.awakeBodies;
    state.counters["metres"] = metres;  // the hole drove
    state.counters["swallowed"] = KivGF::PlayStats::Get().swallowed - before.swallowed;
    state.counters["sold"] = KivGF::PlayStats::Get().sold - before.sold;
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
    auto warmUp = [&] {
        for (; step < kWarmSteps && step < replica->stepCount(); ++step) replica->Step(step, kStep);
    };
    warmUp();
    for (auto _ : state) {
        while (step == replica->stepCount()) {
            segment = (segment + 1) % s.recordings.size();
            step = 0;
            replica = std::make_unique<Bench::BareReplica>(*s.recordings[segment]);
            warmUp();
        }
        const auto start = Clock::now();
        replica->Step(step++, kStep);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        g_bareSeconds += seconds;
        ++g_bareSteps;
    }
    state.counters["steps"] = total;
    // What the game changed by hand, per step.
    std::map<std::string, double> changes;
    for (auto& r : s.recordings)
        for (auto& st : r->steps) {
            changes["added"] += st.added.size(), changes["poses"] += st.poses.size();
            changes["shapes"] += st.shapes.size(), changes["settings"] += st.settings.size();
            changes["pushes"] += st.velocities.size(), changes["layers"] += st.filters.size();
        }
    for (auto& [name, n] : changes) state.counters[name] = n / total;
}
// Every recorded step past the warm-up exactly once.
BENCHMARK(BM_BareStep)
    ->Iterations((kFrames / kSegmentEvery) * (kStepsPerSegment - kWarmSteps))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Bench::Capture reporter;
    Bench::RunWith(argc, argv, {}, reporter);
    Session& s = Shared();
    if (!s.ready || g_bareSteps == 0) return 1;
    std::printf("resident memory after a minute of Level10: %.1f MB\n",
                static_cast<double>(s.resident) / (1 << 20));
    const double frame = s.frameSeconds / s.frames * 1e6, bare = g_bareSeconds / g_bareSteps * 1e6;
    std::printf("game frame %.1f us (%.0f%% of it inside Bullet), bare Bullet step %.1f us\n", frame,
                100 * s.bulletSeconds / s.frameSeconds, bare);
    std::printf("per simulated second: game %.2f ms, bare Bullet %.2f ms\n", frame * 60 / 1000,
                bare * 50 / 1000);
    const double game = s.recordedGameSeconds / s.recordedFrames * 60,
                 physics = g_bareSeconds / g_bareSteps * 50;
    std::printf("recorded stretches per simulated second: game %.2f ms, bare Bullet %.2f ms\n", game * 1e3,
                physics * 1e3);
    std::printf("ratio %.2f\n", game / physics);
    return 0;
}
