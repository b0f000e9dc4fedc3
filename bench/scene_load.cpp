// Loading a 2,000-object scene file, against nlohmann-json's parse of the same text. The last line
// printed is "ratio <load / parse>".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/Assets.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneSystem.h"

namespace {

// Stands in for a game component with one field of each sort the loader has to fill: a float, an
// int, a string and a vector.
class Pickup : public Engine::Component {
public:
    float weight = 1;
    int worth = 0;
    std::string kind;
    glm::vec3 spin{0.f};
};
// Registered while the program's statics are set up, so the type is known before a benchmark loads
// the scene. The type name and field names must match the JSON that Root() writes.
const auto kPickup = Engine::RegisterComponent<Pickup>("BenchPickup")
                         .Field("weight", &Pickup::weight)
                         .Field("worth", &Pickup::worth)
                         .Field("kind", &Pickup::kind)
                         .Field("spin", &Pickup::spin);

// The lambda fills a function-local static, so the first call writes the scene and later calls
// just return the folder. Coins lie in rows of 50: i = 1234 gives x 34, z 24 and a turn of 154
// degrees.
const std::filesystem::path& Root() {
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / "hole-bench-scene";
        std::filesystem::create_directories(dir);
        std::ofstream out(dir / "Big.scene");
        out << "{\"objects\":[{\"name\":\"Level\",\"children\":[";
        for (int i = 0; i < 2000; ++i) {
            if (i) out << ',';
            out << "{\"name\":\"Coin (" << i << ")\",\"layer\":\"Default\",\"position\":[" << i % 50
                << ",0.5," << i / 50 << "],\"rotation\":[0," << i % 360
                << ",0],\"scale\":[1,1,1],\"components\":[{\"type\":"
                << "\"BenchPickup\",\"fields\":{\"weight\":1.5,\"worth\":" << i
                << ",\"kind\":\"coin\",\"spin\":[0,90,0]}}]}";
        }
        out << "]}]}";
        // Leaving the lambda destroys the stream, which flushes and closes the file before a
        // caller can read it.
        return dir;
    }();
    return root;
}

std::string Text() {
    std::ifstream in(Root() / "Big.scene");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Both hold the adjusted real time in the unit of their benchmark, milliseconds here. The two
// units must stay equal for the quotient to mean anything.
double g_parseNs = 0, g_loadNs = 0;

void BM_ParseOnly(benchmark::State& state) {
    const std::string text = Text();
    for (auto _ : state) {
        auto j = nlohmann::ordered_json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

void BM_LoadScene(benchmark::State& state) {
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    Engine::WorldOptions o;
    // Root() writes the file here if it isn't there yet, outside the timed loop.
    o.assetRoot = Root();
    Engine::World world(o);
    for (auto _ : state) {
        // Read, parse, build, resolve and wake 2,001 objects.
        Engine::Scene s = Engine::SceneManager::LoadScene("Assets/Big.scene");
        state.PauseTiming();
        if (!s.isLoaded()) state.SkipWithError("load failed");
        // Dropping the cached JSON makes the next iteration read and parse the file again.
        world.Service<Engine::AssetCache>().json.clear();
        Engine::SceneManager::UnloadSceneAsync(s);
        world.Frame(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

class Collect : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs) {
            // Names are compared whole, so giving a benchmark an Arg would change its name and
            // leave its time at 0. With repetitions, the last run wins.
            if (r.benchmark_name() == "BM_ParseOnly") g_parseNs = r.GetAdjustedRealTime();
            if (r.benchmark_name() == "BM_LoadScene") g_loadNs = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The parse time stays 0 when a filter leaves that benchmark out, and no ratio is printed
    // then.
    if (g_parseNs > 0) std::printf("ratio %.2f\n", g_loadNs / g_parseNs);
    return 0;
}
