// Replays files through a fuzz harness when it is built without libFuzzer: every file named, and every
// file under every folder named, once, in name order. Prints how many ran and the slowest; a crash or a
// sanitizer report ends the program as it would end the fuzzer.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const fs::path p = argv[i];
        if (fs::is_directory(p)) {
            for (auto& e : fs::recursive_directory_iterator(p))
                if (e.is_regular_file()) files.push_back(e.path());
        } else {
            files.push_back(p);
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "%s: no inputs to replay\n", argv[0]);
        return 1;
    }
    // The first input also pays for what a harness builds once (a world, the shipped assets), so it is
    // timed apart from the others.
    double first = -1, slowest = 0;
    fs::path slowestFile;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto start = std::chrono::steady_clock::now();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (first < 0) {
            first = ms;
        } else if (ms > slowest) {
            slowest = ms;
            slowestFile = f;
        }
    }
    std::printf(
        "%s: replayed %zu inputs; the first with the harness's start %.1f ms; slowest after it %.1f ms "
        "(%s)\n",
        fs::path(argv[0]).filename().c_str(), files.size(), first, slowest, slowestFile.c_str());
    return 0;
}
