// DurableFile's load when both the file and its backup are unreadable: both are kept aside, so the
// saves that follow (which rename the file over the backup) destroy neither.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/io/DurableFile.h"
#include "platform/engine/io/Log.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Builds a save file and a backup that the caller's check refuses, loads them through DurableFile,
// then saves twice and reads the files back from disk. The check passed to Load decides what
// counts as readable and supplies the reason that ends up in the log. Reading is binary, so the
// comparison sees the exact bytes.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(DurableFile, AnUnreadableBackupIsKeptAsideAsWellAndSurvivesLaterSaves) {
    // mkdtemp writes the final name over the X's, so the pattern must be a string of our own that
    // can be changed.
    std::string pattern = (fs::temp_directory_path() / "hole-durable-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    // Each file holds one character and the check below wants more than one, so both are refused.
    // The different characters tell the two copies apart later.
    std::ofstream(dir / "save.json") << "{";
    std::ofstream(dir / "save.json.bak") << "[";
    DurableFile file(dir / "save.json");
    LogCapture log;
    auto loaded = file.Load([](const std::string& t, std::string& reason) {
        reason = "too short";
        return t.size() > 1;
    });
    EXPECT_EQ(loaded.source, DurableFile::Source::None);
    EXPECT_EQ(loaded.setAside, (dir / "save.json.corrupt-1").string());
    EXPECT_EQ(loaded.backupSetAside, (dir / "save.json.bak.corrupt-1").string());
    EXPECT_TRUE(log.Contains("save.json.bak' cannot be read (too short); it was kept as"));
    std::string error;
    // Two saves are needed: the second moves the first one's text into the backup, so the backup
    // ends with 1 while the set-aside copies keep their characters.
    ASSERT_TRUE(file.Save("{\"a\":1}", error));
    ASSERT_TRUE(file.Save("{\"a\":2}", error));
    EXPECT_EQ(Read(dir / "save.json.corrupt-1"), "{");
    EXPECT_EQ(Read(dir / "save.json.bak.corrupt-1"), "[");
    EXPECT_EQ(Read(dir / "save.json.bak"), "{\"a\":1}");
    fs::remove_all(dir);
}

}  // namespace
