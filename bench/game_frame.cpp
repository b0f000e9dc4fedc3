// The whole game's headless frame against the bare physics beneath it. The shipped game plays its
// largest level (Level10) with one scripted finger: the hole drives a route through the level,
// swallows what it passes, drives to the sell point whenever it is full and stays until it is empty
// (the conveyor, the money bundles, the upgrade panel and the playing screen's labels all running).
//
// The minute of play is played twice from a fresh start; the route makes both runs do the same work,
// and the benchmark checks that they end alike. The first run is timed and nothing watches it. In the
// second, every few seconds the engine's Bullet world is copied by hand into a bare one
// (BareReplica.h) and the next second of steps is recorded, each just before and after it is taken:
// what the game made, moved, pushed, woke or took out. Copying the whole world between two steps
// empties the caches the game's next frame would have found warm, so the timed frames are never
// recorded ones. The bare world then replays the recorded steps alone.
//
// A fresh Bullet world spends its first steps sorting its broadphase (one step of a replica costs
// milliseconds), so the first kWarmSteps of every recording are left out on both sides: the replica
// takes them untimed, and the game's frames before them are not counted.
//
// The replica is checked by the moving bodies awake after each replayed step, against the game's after
// the same step: a change by hand the recording misses (a collection turned dynamic without its
// gravity, say) leaves the bare world with less to do, and the two counts apart.
//
// The ratio is the game's cost per simulated second (frames come 60 a second) to the bare world's (steps
// come 50 a second), over the recorded stretches. After the first round four more are taken, each a
// fresh minute of play followed by the replays; the last line is the median of the five rounds' ratios.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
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
constexpr int kRounds = 5;  // of the game's minute and the replays, one after the other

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

// What one minute of play did: two runs that do the same work end the same.
struct Outcome {
    int swallowed = 0, sold = 0;
    glm::vec2 holeAt{0, 0};
    float metres = 0;
    bool operator==(const Outcome&) const = default;
};

struct Session {
    std::vector<double> frameSeconds;  // of every frame of the timed run
    double bulletSeconds = 0;          // of the timed run, inside Bullet's steps
    Outcome timed, recorded;
    size_t resident = 0;  // once the timed minute of play is over
    int objects = 0, awake = 0;
    std::vector<std::unique_ptr<Bench::Recording>> recordings;
    std::vector<int> recordedFrames;  // the frames the recordings cover, past their warm-up
    bool ready = false;
};

Session& Shared() {
    static Session s;
    return s;
}

const btDiscreteDynamicsWorld& BulletOf(Bench::ShippedLevel& game) {
    return game.world().Service<Engine::PhysicsWorld>().bulletWorld();
}

// A fresh game, in play and through the warm-up.
bool Start(Bench::ShippedLevel& game) {
    if (!game.StartPlaying()) return false;
    game.SetRoute(kRoute);
    for (int i = 0; i < kWarmUp; ++i) game.PlayFrame();
    return true;
}
// What the minute of play has done so far.
struct Progress {
    explicit Progress(Bench::ShippedLevel& g) : game(g), before(KivGF::PlayStats::Get()), was(g.HoleAt()) {}
    void Frame() {
        metres += glm::length(game.HoleAt() - was);
        was = game.HoleAt();
    }
    Outcome Done() const {
        const KivGF::PlayStatsData& now = KivGF::PlayStats::Get();
        return {static_cast<int>(now.swallowed - before.swallowed), static_cast<int>(now.sold - before.sold),
                was, metres};
    }
    Bench::ShippedLevel& game;
    KivGF::PlayStatsData before;
    glm::vec2 was;
    float metres = 0;
};

// The game alone: nothing watches its steps, so nothing of the measuring touches its caches.
void BM_GameFrame(benchmark::State& state) {
    Session& s = Shared();
    Bench::ShippedLevel game{Bench::ShippedOptions{}};
    if (!Start(game)) return state.SkipWithError("the level did not start");
    auto& physics = game.world().Service<Engine::PhysicsWorld>();
    Progress progress(game);
    s.frameSeconds.clear();
    for (auto _ : state) {
        const double bulletBefore = physics.bulletSeconds();
        const auto start = Clock::now();
        game.PlayFrame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        s.bulletSeconds += physics.bulletSeconds() - bulletBefore;
        s.frameSeconds.push_back(seconds);
        progress.Frame();
    }
    s.resident = Resident();
    const auto c = physics.TakeCensus();
    s.objects = c.objects, s.awake = c.awakeBodies;
    s.timed = progress.Done();
    state.counters["objects"] = s.objects;
    state.counters["awake"] = s.awake;
    state.counters["metres"] = s.timed.metres;  // the hole drove
    state.counters["swallowed"] = s.timed.swallowed;
    state.counters["sold"] = s.timed.sold;
    s.ready = true;
}
BENCHMARK(BM_GameFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same minute played again, this time with every few seconds the Bullet world copied into a
// recording and the next second of its steps recorded. Untimed: the replica replays the recordings.
bool Record(Session& s) {
    Bench::ShippedLevel game{Bench::ShippedOptions{}};
    if (!Start(game)) return false;
    auto& physics = game.world().Service<Engine::PhysicsWorld>();
    Bench::Recording* recording = nullptr;
    physics.SetStepWatcher([&](bool before) {
        if (!recording) return;
        if (before) {
            recording->Before(BulletOf(game));
        } else {
            recording->After(BulletOf(game));
            if (recording->steps.size() == kStepsPerSegment) recording = nullptr;
        }
    });
    Progress progress(game);
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame % kSegmentEvery == 0) {
            s.recordings.push_back(std::make_unique<Bench::Recording>(BulletOf(game)));
            recording = s.recordings.back().get();
        }
        if (recording != nullptr && recording->steps.size() >= kWarmSteps) s.recordedFrames.push_back(frame);
        game.PlayFrame();
        progress.Frame();
    }
    physics.SetStepWatcher({});
    s.recorded = progress.Done();
    return true;
}

double g_bareSeconds = 0;
int g_bareSteps = 0;
// Moving bodies awake after the replayed steps, in the game and in the replica: the replica replays only
// what the game did by hand, so the two should stay close.
double g_gameAwake = 0, g_bareAwake = 0;

void BM_BareStep(benchmark::State& state) {
    Session& s = Shared();
    if (!s.ready) return state.SkipWithError("the game frame did not run");
    if (!Record(s)) return state.SkipWithError("the recorded run did not start");
    if (!(s.recorded == s.timed)) return state.SkipWithError("the recorded run went another way");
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
        g_gameAwake += s.recordings[segment]->steps[step - 1].awake;
        g_bareAwake += replica->awakeMoving();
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

// Another round: a fresh minute of play timed as the first, which must end as the first did. Empty when
// it does not.
std::vector<double> TimedMinute(const Outcome& expected) {
    Bench::ShippedLevel game{Bench::ShippedOptions{}};
    std::vector<double> seconds;
    if (!Start(game)) return seconds;
    Progress progress(game);
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto start = Clock::now();
        game.PlayFrame();
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        progress.Frame();
    }
    if (!(progress.Done() == expected)) seconds.clear();
    return seconds;
}

// Every recording replayed again, the steps past each warm-up timed: their seconds and their number.
std::pair<double, int> ReplayAll(const Session& s) {
    double total = 0;
    int steps = 0;
    for (auto& recording : s.recordings) {
        auto replica = std::make_unique<Bench::BareReplica>(*recording);
        size_t step = 0;
        for (; step < kWarmSteps && step < replica->stepCount(); ++step) replica->Step(step, kStep);
        for (; step < replica->stepCount(); ++step) {
            const auto start = Clock::now();
            replica->Step(step, kStep);
            total += std::chrono::duration<double>(Clock::now() - start).count();
            ++steps;
        }
    }
    return {total, steps};
}

// Seconds per simulated second over the recorded stretches: the game's (frames come 60 a second) and the
// bare world's (steps come 50 a second).
struct PerSecond {
    double game, bare;
    double ratio() const { return game / bare; }
};
PerSecond Stretches(const Session& s, const std::vector<double>& frameSeconds, double bareSeconds,
                    int bareSteps) {
    double stretches = 0;
    for (int f : s.recordedFrames) stretches += frameSeconds[static_cast<size_t>(f)];
    return {stretches / static_cast<double>(s.recordedFrames.size()) * 60, bareSeconds / bareSteps * 50};
}

}  // namespace

int main(int argc, char** argv) {
    Bench::Capture reporter;
    Bench::RunWith(argc, argv, {}, reporter);
    Session& s = Shared();
    if (!s.ready || g_bareSteps == 0) return 1;
    std::printf("moving bodies awake per replayed step: game %.1f, bare Bullet %.1f\n",
                g_gameAwake / g_bareSteps, g_bareAwake / g_bareSteps);
    std::printf("resident memory after a minute of Level10: %.1f MB\n",
                static_cast<double>(s.resident) / (1 << 20));
    double total = 0;
    for (double t : s.frameSeconds) total += t;
    const double frame = total / static_cast<double>(s.frameSeconds.size()) * 1e6,
                 bare = g_bareSeconds / g_bareSteps * 1e6;
    std::printf("game frame %.1f us (%.0f%% of it inside Bullet), bare Bullet step %.1f us\n", frame,
                100 * s.bulletSeconds / total, bare);
    std::printf("per simulated second: game %.2f ms, bare Bullet %.2f ms\n", frame * 60 / 1000,
                bare * 50 / 1000);
    const PerSecond first = Stretches(s, s.frameSeconds, g_bareSeconds, g_bareSteps);
    std::printf("recorded stretches per simulated second: game %.2f ms, bare Bullet %.2f ms\n",
                first.game * 1e3, first.bare * 1e3);
    // A busy machine slows one side or the other for a while; rounds taken one after the other, each
    // compared within itself, and their median hold still where a single one does not.
    std::vector<double> ratios{first.ratio()};
    for (int round = 1; round < kRounds; ++round) {
        const std::vector<double> frames = TimedMinute(s.timed);
        if (frames.empty()) {
            std::fprintf(stderr, "a later round of play went another way\n");
            return 1;
        }
        const auto [bareSeconds, bareSteps] = ReplayAll(s);
        ratios.push_back(Stretches(s, frames, bareSeconds, bareSteps).ratio());
    }
    std::printf("ratio of each round:");
    for (double r : ratios) std::printf(" %.2f", r);
    std::sort(ratios.begin(), ratios.end());
    std::printf("\nratio %.2f\n", ratios[ratios.size() / 2]);
    return 0;
}
