#pragma once
// A console reporter that also keeps what every run measured, so a benchmark program can print its
// ratios last, after the table.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace Bench {

class Capture : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: the figures are often kept in files.
    Capture() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    struct Result {
        std::vector<double> times;  // real time per iteration of each repetition, in the run's unit
        std::map<std::string, double> counters;  // of the last repetition
    };
    std::map<std::string, Result> results;  // by the run's name ("BM_Frame/500")

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            Result& out = results[r.benchmark_name()];
            out.times.push_back(r.GetAdjustedRealTime());
            for (auto& [name, counter] : r.counters) out.counters[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The fastest repetition: on a shared machine the least disturbed one.
    double Min(const std::string& name) const {
        auto it = results.find(name);
        if (it == results.end() || it->second.times.empty()) return 0;
        return *std::min_element(it->second.times.begin(), it->second.times.end());
    }
    double Counter(const std::string& name, const std::string& counter) const {
        auto it = results.find(name);
        if (it == results.end()) return 0;
        auto c = it->second.counters.find(counter);
        return c == it->second.counters.end() ? 0 : c->second;
    }
};

// Runs the benchmarks with `defaults` ahead of the command line's flags (which come later and win).
inline void RunWith(int argc, char** argv, std::vector<std::string> defaults, Capture& reporter) {
    std::vector<char*> args{argv[0]};
    for (std::string& flag : defaults) args.push_back(flag.data());
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

}  // namespace Bench
