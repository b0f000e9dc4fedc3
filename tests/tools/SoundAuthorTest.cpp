// Sound authoring: the tool writes what the tables name, and its check finds every way the committed
// files can drift from the tables and recipes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "tools/SoundAuthor.h"

namespace {

namespace fs = std::filesystem;
using Tools::SoundAuthor;

// A repository of three small tables: one effect, one UI sound, no music.
void MakeRepo(const fs::path& repo) {
    const fs::path tables = repo / "assets/GameMain/DataTables";
    fs::create_directories(tables);
    // Each stream is a temporary that closes at the end of its statement, so the table is complete
    // on disk before the tool reads it. The data row opens with a tab, which leaves empty the
    // column where a heading line has its #.
    std::ofstream(tables / "Sound.txt") << "#\tSound table\n\t100\tcollect\tCollectA\t0\tfalse\t1\t0\t100\n";
    // CRLF endings and a blank last line, unlike the other two tables, so every test built on this
    // repository also needs the reader to cope with both.
    std::ofstream(tables / "UISound.txt") << "#\tUI sound table\r\n\t101\tclick\tClick\t0\t1\r\n\r\n";
    std::ofstream(tables / "Music.txt") << "#\tMusic table\n";
}

TEST(SoundAuthor, WritesEveryClipTheTablesNameWhereTheGameReadsIt) {
    FrameworkTest::TempDir dir;
    MakeRepo(dir.path());
    std::vector<fs::path> written;
    EXPECT_EQ(SoundAuthor::Write(dir.path(), written), std::vector<std::string>{});
    // The order counts as well: the Sound clip comes before the UISound clip, and the Music table,
    // which has only a heading, adds nothing.
    EXPECT_EQ(written, (std::vector<fs::path>{dir.path() / "assets/GameMain/Sounds/CollectA.wav",
                                              dir.path() / "assets/GameMain/UI/UISounds/Click.wav"}));
    EXPECT_EQ(SoundAuthor::Check(dir.path()), std::vector<std::string>{});
}

TEST(SoundAuthor, CheckNamesEachDrift) {
    const fs::path sounds = "assets/GameMain/Sounds";
    struct Case {
        const char* name;
        // Gets the repository root after a clean Write and makes one change below it.
        std::function<void(const fs::path&)> spoil;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"a row no recipe makes",
         [](const fs::path& r) {
             // Appending leaves row 100 as it was, so row 105 is the only thing to report.
             std::ofstream(r / "assets/GameMain/DataTables/Sound.txt", std::ios::app)
                 << "\t105\ttrumpet\tTrumpet\t0\tfalse\t1\t0\t100\n";
         },
         (sounds / "Trumpet.wav").string() + ": no recipe makes \"Trumpet\" (Sound table, row 105)"},
        {"a missing file", [&](const fs::path& r) { fs::remove(r / sounds / "CollectA.wav"); },
         (sounds / "CollectA.wav").string() + ": missing (Sound table, row 100)"},
        {"an edited file",
         [&](const fs::path& r) {
             // Opening for reading and writing does not truncate, so a single byte is replaced and
             // the file stays present at its old length, given that it runs past byte 1000. A
             // check of existence or size alone would miss this.
             std::fstream f(r / sounds / "CollectA.wav", std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(1000);
             f.put('\x7f');
         },
         (sounds / "CollectA.wav").string() + ": not what its recipe makes (Sound table, row 100)"},
        {"a file no row names", [&](const fs::path& r) { std::ofstream(r / sounds / "Old.wav") << "RIFF"; },
         (sounds / "Old.wav").string() + ": no row of the Sound table names it"},
        {"a table that is gone",
         [](const fs::path& r) { fs::remove(r / "assets/GameMain/DataTables/Music.txt"); },
         "assets/GameMain/DataTables/Music.txt: cannot be read"},
    };
    for (const Case& c : cases) {
        // A new repository for each case, so one case's damage cannot show up in the next.
        FrameworkTest::TempDir dir;
        MakeRepo(dir.path());
        std::vector<fs::path> written;
        ASSERT_EQ(SoundAuthor::Write(dir.path(), written), std::vector<std::string>{});
        c.spoil(dir.path());
        const auto problems = SoundAuthor::Check(dir.path());
        // Exactly one problem: a single drift must not bring follow-up messages with it. The
        // assertion also stops the test before problems[0] is read from an empty list.
        ASSERT_EQ(problems.size(), 1u) << c.name << ": " << ::testing::PrintToString(problems);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.name << ": " << problems[0];
    }
}

}  // namespace
