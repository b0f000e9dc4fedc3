// The layers point down only: the platform includes no game code, and nothing but the renderer, the
// audio backend and the app includes SDL or OpenGL, so the whole game runs headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

namespace fs = std::filesystem;
const fs::path kRepo = fs::path(HOLE_SOURCE_ASSETS).parent_path();

// "file:line: the include" for every include in `folders` matching `pattern`.
std::vector<std::string> Includes(const std::vector<std::string>& folders, const std::regex& pattern) {
    std::vector<std::string> hits;
    for (auto& folder : folders) {
        for (auto& e : fs::recursive_directory_iterator(kRepo / folder)) {
            if (e.path().extension() != ".h" && e.path().extension() != ".cpp") continue;
            std::ifstream in(e.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n)
                if (line.starts_with("#include") && std::regex_search(line, pattern))
                    hits.push_back(fs::relative(e.path(), kRepo).string() + ":" + std::to_string(n) + ": " + line);
        }
    }
    return hits;
}

TEST(Layering, PlatformIncludesNoGameCode) {
    const std::regex game(R"(#include\s+"(core|gameplay|ui|ads|sdk|report|app)/)");
    EXPECT_EQ(Includes({"platform"}, game), std::vector<std::string>{});
}

TEST(Layering, OnlyTheRendererAudioAndAppKnowSdlOrOpenGL) {
    const std::regex sdl(R"(#include\s+[<"](SDL|GL/|GLES|EGL/))");
    EXPECT_EQ(Includes({"core", "gameplay", "ui", "ads", "sdk", "report", "platform/engine", "platform/framework",
                        "platform/tween", "platform/touch", "platform/json", "platform/analytics", "platform/bridge"},
                       sdl),
              std::vector<std::string>{});
}

}  // namespace
