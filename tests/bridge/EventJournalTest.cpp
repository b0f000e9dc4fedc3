// A desktop stand-in's journal in a long session: the file moves aside past its limit and memory keeps
// only the recent lines, so neither grows without end, and the newest line is always there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/bridge/EventJournal.h"
#include "platform/engine/KeepRecent.h"

namespace {

namespace fs = std::filesystem;

std::string LastLine(const fs::path& p) {
    std::ifstream in(p);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    return last;
}

TEST(EventJournal, ALongSessionKeepsTheFileAndTheMemoryBoundedAndTheNewestLine) {
    std::string pattern = (fs::temp_directory_path() / "hole-journal-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path folder = pattern, file = folder / "events.jsonl";
    {
        std::ofstream(file) << R"({"from":"an earlier run"})" << '\n';  // appended to, not replaced
    }
    Bridge::EventJournal journal(file);
    const std::string pad(500, 'x');
    std::string line;
    const int count = static_cast<int>(3 * Bridge::EventJournal::kMaxFileBytes / pad.size());
    for (int i = 0; i < count; ++i) {
        line = R"({"n":)" + std::to_string(i) + R"(,"pad":")" + pad + R"("})";
        journal.Append(line);
        ASSERT_LT(journal.lines().size(), 2 * Engine::kRecentKept);
    }
    EXPECT_GE(journal.lines().size(), Engine::kRecentKept);
    EXPECT_EQ(journal.lines().back(), line);
    EXPECT_LE(fs::file_size(file), Bridge::EventJournal::kMaxFileBytes);
    EXPECT_LE(fs::file_size(file.string() + ".1"), Bridge::EventJournal::kMaxFileBytes);
    EXPECT_EQ(LastLine(file), line);
    fs::remove_all(folder);
}

}  // namespace
