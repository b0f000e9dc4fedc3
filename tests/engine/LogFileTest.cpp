// The log file in the data folder: every run starts with a marker line, every line carries the time, and
// a file past its limit moves to "<file>.1" so the log stays bounded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "framework/FrameworkFixture.h"
#include "platform/engine/io/Log.h"

namespace {

namespace fs = std::filesystem;
using Engine::Log;

std::vector<std::string> Lines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(LogFile, EachRunIsMarkedEachLineStampedAndAFullFileMovesAside) {
    FrameworkTest::TempDir dir;
    const fs::path file = dir.path() / "hole.log";
    const Engine::LogLevel level = Log::Level();
    Log::SetLevel(Engine::LogLevel::Info);
    Log::SetConsole(false);
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("first run");
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("second run");
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 4u);
    const std::regex stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )");
    for (auto& line : lines) EXPECT_TRUE(std::regex_search(line, stamp)) << line;
    EXPECT_NE(lines[0].find(" ---- started, process "), std::string::npos);
    EXPECT_NE(lines[1].find(" [info] first run"), std::string::npos);
    EXPECT_NE(lines[2].find(" ---- started, process "), std::string::npos);

    // Past the limit while writing: the full file becomes the ".1" copy and the log goes on.
    const std::string filler(64 * 1024, 'x');
    for (uint64_t written = 0; written < Log::kMaxFileBytes + filler.size(); written += filler.size())
        Log::Info(filler);
    Log::Info("after the limit");
    Log::CloseFile();
    Log::SetConsole(true);
    Log::SetLevel(level);
    EXPECT_TRUE(fs::exists(file.string() + ".1"));
    EXPECT_LE(fs::file_size(file), Log::kMaxFileBytes);
    EXPECT_LE(fs::file_size(file.string() + ".1"), Log::kMaxFileBytes + filler.size() + 100);
    const auto now = Lines(file);
    ASSERT_FALSE(now.empty());
    EXPECT_NE(now.back().find("after the limit"), std::string::npos);
    EXPECT_EQ(Lines(file.string() + ".1")[0], lines[0]) << "the moved file starts as the log did";
}

}  // namespace
