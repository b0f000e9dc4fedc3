// What hostile files cost: the JSON reader on 64 KB texts built to be slow (many keys, deep nesting,
// long strings of escapes), against nlohmann-json's own parse into an insertion-ordered object; and a
// start of the settings store on the largest file it takes (4 MB of keys) and on a 50 MB one it sets
// aside. Times are per text, or per start.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/framework/GameEntry.h"
#include "platform/json/JsonText.h"

namespace {

std::string ManyKeys(size_t bytes) {
    std::string text = "{";
    for (int i = 0; text.size() + 16 < bytes; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text.back() = '}';
    return text;
}

std::string Deep(size_t bytes) {
    return std::string(bytes / 2, '[') + std::string(bytes / 2, ']');
}

std::string Escapes(size_t bytes) {
    std::string text = "[\"";
    while (text.size() + 8 < bytes) text += "\\u00e9\\n";
    return text + "\"]";
}

void Read(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        Json::Value out;
        std::string error;
        benchmark::DoNotOptimize(Json::Read(text, out, error, {1 << 20, 64}));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ReadManyKeys64K(benchmark::State& state) {
    Read(state, ManyKeys(64 << 10));
}
void BM_ReadDeep64K(benchmark::State& state) {
    Read(state, Deep(64 << 10));
}
void BM_ReadEscapes64K(benchmark::State& state) {
    Read(state, Escapes(64 << 10));
}
// The library's own parse of the same many-keys text, each key searched for among those before it.
void BM_LibraryParseManyKeys64K(benchmark::State& state) {
    const std::string text = ManyKeys(64 << 10);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text, nullptr, false));
}
BENCHMARK(BM_ReadManyKeys64K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDeep64K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEscapes64K)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryParseManyKeys64K)->Unit(benchmark::kMillisecond);

// One start of the settings store on `text`; the file is written again before each start (a refused
// file is moved aside).
void Start(benchmark::State& state, const std::string& text) {
    Engine::Log::SetLevel(Engine::LogLevel::None);
    const auto dir = std::filesystem::temp_directory_path() / "hole-bench-settings";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "settings.json", std::ios::binary) << text;
        Engine::WorldOptions o;
        o.dataDir = dir;
        state.ResumeTiming();
        Engine::World world(o);
        benchmark::DoNotOptimize(Framework::GameEntry::Setting().Count());
    }
    std::filesystem::remove_all(dir);
}

void BM_SettingsStartLargestFile4M(benchmark::State& state) {
    Start(state, ManyKeys((4u << 20) - 1024));
}
void BM_SettingsStartSetAside50M(benchmark::State& state) {
    Start(state, ManyKeys(50u << 20));
}
BENCHMARK(BM_SettingsStartLargestFile4M)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SettingsStartSetAside50M)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
