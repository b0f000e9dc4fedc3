// The layers point down only: the platform includes no game code, the game folders include only the
// folders below them, and nothing but the renderer, the audio backend and the app includes SDL or
// OpenGL, so the whole game runs headless. The build enforces the same table (each layer's include path
// holds only the folders it may see); this test names the offending file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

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
                    hits.push_back(fs::relative(e.path(), kRepo).string() + ":" + std::to_string(n) + ": " +
                                   line);
        }
    }
    return hits;
}

// Every game folder and the game folders it may include besides itself and the platform, top to bottom.
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"flow", {"ui", "gameplay", "controller", "level", "ads", "report", "sdk", "base"}},
    {"ui", {"gameplay", "controller", "level", "ads", "sdk", "base"}},
    {"gameplay", {"controller", "level", "ads", "sdk", "base"}},
    {"controller", {"base"}},
    {"level", {"base"}},
    {"ads", {"sdk", "base"}},
    {"report", {"sdk", "base"}},
    {"sdk", {"base"}},
    {"base", {}},
};

TEST(Layering, GameFoldersIncludeOnlyTheFoldersBelowThem) {
    for (auto& [folder, allowed] : kMayInclude) {
        std::string forbidden;
        for (auto& [other, _] : kMayInclude)
            if (other != folder && !allowed.contains(other))
                forbidden += (forbidden.empty() ? "" : "|") + other;
        forbidden += (forbidden.empty() ? "" : "|") + std::string("app|tools|tests|bench");
        const std::regex upward("#include\\s+\"(" + forbidden + ")/");
        EXPECT_EQ(Includes({folder}, upward), std::vector<std::string>{})
            << folder << " includes only its own "
            << "folder, the platform and below";
    }
}

TEST(Layering, PlatformIncludesNoGameCode) {
    std::string game;
    for (auto& [folder, _] : kMayInclude) game += "|" + folder;
    const std::regex pattern("#include\\s+\"(app|tools" + game + ")/");
    EXPECT_EQ(Includes({"platform"}, pattern), std::vector<std::string>{});
}

TEST(Layering, OnlyTheRendererAudioAndAppKnowSdlOrOpenGL) {
    const std::regex sdl(R"(#include\s+[<"](SDL|GL/|GLES|EGL/))");
    std::vector<std::string> folders = {"platform/engine", "platform/framework", "platform/tween",
                                        "platform/touch",  "platform/json",      "platform/analytics",
                                        "platform/bridge"};
    for (auto& [folder, _] : kMayInclude) folders.push_back(folder);
    EXPECT_EQ(Includes(folders, sdl), std::vector<std::string>{});
}

}  // namespace
