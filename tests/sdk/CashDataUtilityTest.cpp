// The SDK data cache file: where it lives, its text, loading before the first save, durability and
// what happens to a file that holds no valid record.
#include "sdk/CashDataUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/setting/AppSetting.h"
#include "platform/engine/Application.h"
#include "platform/engine/World.h"
#include "platform/engine/io/DurableFile.h"
#include "platform/engine/io/Log.h"

namespace RavSDK::CashData {
namespace {

namespace fs = std::filesystem;

// Checks CashDataUtility against the bytes on disk: a test puts text in place with WriteRaw, loads
// or saves through the utility, and compares the outcome with ReadRaw, so the utility's own
// reading and writing never vouch for each other. One record in memory is shared by all calls, and
// the file it belongs to follows the current game name. That makes order matter: a file must be in
// place before the first use of the record, or ReadData must be called to load it again. WriteRaw
// creates the parent folders itself, because a fresh data folder has none.
void WriteRaw(const std::string& path, std::string_view text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Gives the bytes as they are, with any byte order mark left in. A missing file reads as an empty
// text, just as an empty file does.
std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Asked anew each time, because the path changes with the game name; two calls in one test can
// name two files.
std::string Path() {
    return CashDataUtility::CashFilePath();
}

class CashDataUtilityTest : public ::testing::Test {
protected:
    // Built before the log capture and destroyed after it, so the capture lives within the world's
    // lifetime.
    Engine::World world;
    Engine::LogCapture log;
};

// Written exactly as a save would write it, members in order and without spaces, so a load and
// save with no change in between must give back the same bytes.
constexpr const char* kStored =
    R"({"GameIsplayed":["TestGame"],"lastGameName":"TestGame","StartguideCount":[{"guideId":3,"count":2}],)"
    R"("CompleteguideCount":[{"guideId":3,"count":1}]})";

TEST_F(CashDataUtilityTest, FileIsNamedAfterTheGameInsideTheDataFolder) {
    const std::string folder = Engine::Application::persistentDataPath() + "/LocalFile/UserData/";
    EXPECT_EQ(Path(), folder + "TestGameCashData.txt");
    KivGF::AppSetting::MineGameName() = "Other";
    EXPECT_EQ(Path(), folder + "OtherCashData.txt");
}

TEST_F(CashDataUtilityTest, SaveWritesMembersInFieldOrderAsUtf8WithoutByteOrderMark) {
    // A reference to the shared record: changes made through it are what SaveData writes, with no
    // step to hand them over.
    auto& data = CashDataUtility::SDKCashData();
    data.GameIsplayed.push_back("洞洞");
    data.lastGameName = "洞洞";
    // The list is still empty, so this appends guide 3 with count 0 and then sets the count to 1.
    CashData::GetGuideCashData(3, data.StartguideCount)->count = 1;
    ASSERT_TRUE(CashDataUtility::SaveData());

    const std::string expected =
        R"({"GameIsplayed":["洞洞"],"lastGameName":"洞洞","StartguideCount":[{"guideId":3,"count":1}],)"
        R"("CompleteguideCount":[]})";
    EXPECT_EQ(ReadRaw(Path()), expected);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, Path()));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "缓存SDK数据:" + expected));
}

TEST_F(CashDataUtilityTest, SavedRecordReadsBack) {
    auto& data = CashDataUtility::SDKCashData();
    data.GameIsplayed = {"TestGame", "Other"};
    data.lastGameName = "Other";
    CashData::GetGuideCashData(4, data.StartguideCount)->count = 7;
    CashData::GetGuideCashData(2, data.CompleteguideCount)->count = 1;
    CashData::GetGuideCashData(9, data.CompleteguideCount)->count = 2;
    ASSERT_TRUE(CashDataUtility::SaveData());
    const std::string saved = data.ToJsonText();

    // Empties the record in memory; otherwise ReadData could do nothing and the comparison would
    // still pass.
    data = CashData{};
    CashDataUtility::ReadData();
    EXPECT_EQ(CashDataUtility::SDKCashData().ToJsonText(), saved);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "读取SDK数据:" + saved));
}

TEST_F(CashDataUtilityTest, ReadingFillsWhatTheTextHolds) {
    struct Case {
        const char* text;
        const char* expected;  // the record afterwards, as the file would hold it
    };
    // Absent members take their defaults. A null differs by member: GameIsplayed becomes an empty
    // list, while lastGameName and StartguideCount stay null. Inside a list, a null name turns
    // into an empty one, and a counter lacking guideId or count gets 0 for it. Unknown members are
    // dropped and a leading byte order mark is skipped.
    const std::vector<Case> cases = {
        {"{}", R"({"GameIsplayed":[],"lastGameName":"","StartguideCount":[],"CompleteguideCount":[]})"},
        {R"({"lastGameName":"A","unknown":5})",
         R"({"GameIsplayed":[],"lastGameName":"A","StartguideCount":[],"CompleteguideCount":[]})"},
        {R"({"GameIsplayed":null,"lastGameName":null,"StartguideCount":null})",
         R"({"GameIsplayed":[],"lastGameName":null,"StartguideCount":null,"CompleteguideCount":[]})"},
        {R"({"GameIsplayed":["A",null,""],"CompleteguideCount":[{"guideId":5},{"count":2}]})",
         R"({"GameIsplayed":["A","",""],"lastGameName":"","StartguideCount":[],)"
         R"("CompleteguideCount":[{"guideId":5,"count":0},{"guideId":0,"count":2}]})"},
        {"\xEF\xBB\xBF{\"lastGameName\":\"B\"}",
         R"({"GameIsplayed":[],"lastGameName":"B","StartguideCount":[],"CompleteguideCount":[]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteRaw(Path(), c.text);
        // Each read starts from a fresh record: the third case leaves lastGameName null, yet the
        // fourth, which doesn't mention it, expects an empty string.
        CashDataUtility::ReadData();
        EXPECT_EQ(CashDataUtility::SDKCashData().ToJsonText(), c.expected);
        EXPECT_EQ(ReadRaw(Path()), c.text);  // reading never rewrites the file
    }
}

TEST_F(CashDataUtilityTest, MissingFileLeavesTheRecordInMemory) {
    // This first use finds no file and starts an empty record; the later ReadData must not wipe
    // what was set since.
    CashDataUtility::SDKCashData().lastGameName = "InMemory";
    CashDataUtility::ReadData();
    EXPECT_EQ(CashDataUtility::SDKCashData().lastGameName, "InMemory");
    EXPECT_FALSE(CashDataUtility::IsFileExists(Path()));
}

// A guide report before any game run start counts on the stored counters, not on an empty record.
TEST_F(CashDataUtilityTest, FirstUseLoadsTheStoredFileSoASaveKeepsIt) {
    WriteRaw(Path(), kStored);
    // The counter points into the record's own list, so raising it from 2 to 3 changes what is
    // saved. A later append to that list may move the entries and leave the pointer dangling.
    auto* counter = CashData::GetGuideCashData(3, CashDataUtility::SDKCashData().StartguideCount);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->count, 2);
    counter->count += 1;
    ASSERT_TRUE(CashDataUtility::SaveData());
    EXPECT_EQ(
        ReadRaw(Path()),
        R"({"GameIsplayed":["TestGame"],"lastGameName":"TestGame",)"
        R"("StartguideCount":[{"guideId":3,"count":3}],"CompleteguideCount":[{"guideId":3,"count":1}]})");
}

TEST_F(CashDataUtilityTest, SaveAsTheVeryFirstCallKeepsTheStoredRecord) {
    WriteRaw(Path(), kStored);
    // Nothing has loaded the record yet, so the save itself has to load it first; writing the
    // empty record would wipe the stored one.
    ASSERT_TRUE(CashDataUtility::SaveData());
    EXPECT_EQ(ReadRaw(Path()), kStored);
}

TEST_F(CashDataUtilityTest, ChangedGameNameLoadsItsOwnFileBeforeSaving) {
    WriteRaw(Path(), kStored);
    EXPECT_EQ(CashDataUtility::SDKCashData().lastGameName, "TestGame");
    // From here Path() names the other game's file while memory still holds TestGame's record. The
    // save must notice the change and load the other file, or it would write one game's record
    // over the other's.
    KivGF::AppSetting::MineGameName() = "Other";
    const std::string other =
        R"({"GameIsplayed":["Other"],"lastGameName":"Other","StartguideCount":[],"CompleteguideCount":[]})";
    WriteRaw(Path(), other);
    ASSERT_TRUE(CashDataUtility::SaveData());
    EXPECT_EQ(ReadRaw(Path()), other);
}

// A plain TEST rather than the fixture, because each text needs a world of its own.
TEST(CashDataUtility, InvalidFileIsKeptAsideAndTheGameGoesOnWithAnEmptyRecord) {
    // From broken syntax through a wrong root to wrong member types. 2147483648 is one more than a
    // 32-bit int holds, and 1.5 is no whole number; neither may be rounded or cut to fit.
    const std::vector<std::string> texts = {
        "not json",
        "",
        R"({"GameIsplayed":["TestGame"])",
        "[1,2]",
        R"({"GameIsplayed":"TestGame"})",
        R"({"GameIsplayed":[1]})",
        R"({"lastGameName":5})",
        R"({"StartguideCount":{"guideId":3}})",
        R"({"StartguideCount":[null]})",
        R"({"CompleteguideCount":[{"guideId":"3","count":1}]})",
        R"({"CompleteguideCount":[{"guideId":3,"count":2147483648}]})",
        R"({"CompleteguideCount":[{"guideId":3,"count":1.5}]})",
        R"({"GameIsplayed":[1e999]})",                                // a number no double holds
        R"({"lastGameName":)" + std::string(20000, '[') + "]}",       // nested past any real record
        R"({"lastGameName":")" + std::string(2u << 20, 'x') + "\"}",  // bigger than a cache can be
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        Engine::World world;  // a new data folder and a record not yet loaded
        Engine::LogCapture errors;
        WriteRaw(Path(), text);

        // This first use meets the bad file, moves it aside and still returns a usable record
        // equal to a default one.
        EXPECT_EQ(CashDataUtility::SDKCashData().ToJsonText(), CashData{}.ToJsonText());
        const std::string aside = Path() + ".corrupt-1";
        EXPECT_EQ(ReadRaw(aside), text);
        EXPECT_FALSE(CashDataUtility::IsFileExists(Path()));
        EXPECT_GE(errors.Count(Path()), 1);
        EXPECT_FALSE(errors.Messages(Engine::LogLevel::Error).empty());

        // The game carries on: the next save makes a new file at the normal path and leaves the
        // copy set aside as it was.
        CashDataUtility::SDKCashData().lastGameName = "TestGame";
        ASSERT_TRUE(CashDataUtility::SaveData());
        EXPECT_EQ(ReadRaw(aside), text);
        EXPECT_EQ(CashDataUtility::SDKCashData().ToJsonText(), ReadRaw(Path()));
    }
}

TEST_F(CashDataUtilityTest, SaveKeepsThePreviousCopyAndLeavesNoTemporaryFile) {
    auto& data = CashDataUtility::SDKCashData();
    data.lastGameName = "First";
    ASSERT_TRUE(CashDataUtility::SaveData());
    // Taken from disk before the second save, which turns this file into the .bak copy.
    const std::string first = ReadRaw(Path());
    data.lastGameName = "Second";
    ASSERT_TRUE(CashDataUtility::SaveData());
    EXPECT_EQ(ReadRaw(Path() + ".bak"), first);
    EXPECT_EQ(ReadRaw(Path()), data.ToJsonText());
    EXPECT_FALSE(fs::exists(Engine::DurableFile(Path()).tempPath()));
}

TEST_F(CashDataUtilityTest, UnreadableFileFallsBackToThePreviousCopy) {
    auto& data = CashDataUtility::SDKCashData();
    data.lastGameName = "First";
    ASSERT_TRUE(CashDataUtility::SaveData());
    const std::string first = data.ToJsonText();
    data.lastGameName = "Second";
    ASSERT_TRUE(CashDataUtility::SaveData());

    // Two saves have left "First" in the .bak file and "Second" in the main one. With the main one
    // damaged, the older record is the best that can be read.
    WriteRaw(Path(), "{broken");
    // Called outright, since the record is already loaded and using it again would not read the
    // file.
    CashDataUtility::ReadData();
    EXPECT_EQ(CashDataUtility::SDKCashData().ToJsonText(), first);
    EXPECT_EQ(ReadRaw(Path() + ".corrupt-1"), "{broken");
}

// A crash after the old file became the backup and before the new one took its place.
TEST_F(CashDataUtilityTest, FileMissingBesideItsBackupReadsTheBackup) {
    auto& data = CashDataUtility::SDKCashData();
    data.lastGameName = "First";
    ASSERT_TRUE(CashDataUtility::SaveData());
    const std::string first = data.ToJsonText();
    fs::rename(Path(), Path() + ".bak");
    // Cleared so that "First" can only come from the backup. With neither file present, ReadData
    // would leave memory alone.
    data = CashData{};
    CashDataUtility::ReadData();
    EXPECT_EQ(CashDataUtility::SDKCashData().ToJsonText(), first);
}

TEST_F(CashDataUtilityTest, FileStandingWhereTheFolderGoesIsReplacedByTheFolder) {
    const std::string folder = Engine::Application::persistentDataPath() + "/LocalFile/UserData";
    // Puts a plain file named UserData where the save needs a folder.
    WriteRaw(folder, "in the way");
    ASSERT_TRUE(CashDataUtility::SaveData());
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(CashDataUtility::IsFileExists(Path()));
}

TEST_F(CashDataUtilityTest, BareFileNameNeedsNoFolder) {
    const fs::path here = fs::current_path();
    // A bare name is relative to the working directory, so the test moves into the data folder to
    // keep anything created out of the real one.
    fs::current_path(Engine::Application::persistentDataPath());
    CashDataUtility::CheckFileSavePath("bare.txt");
    const bool madeFolder = fs::exists("bare.txt");
    // Restored before the check, because the working directory belongs to the whole process and
    // later tests use it too.
    fs::current_path(here);
    EXPECT_FALSE(madeFolder);
}

TEST_F(CashDataUtilityTest, FileHelpers) {
    const std::string dir = Engine::Application::persistentDataPath();
    const std::string file = dir + "/a/b/text.txt";
    EXPECT_FALSE(CashDataUtility::IsFileExists(file));
    EXPECT_EQ(CashDataUtility::ReadFileText(file, true), "");
    EXPECT_FALSE(CashDataUtility::IsFileExists(dir));  // a folder is not a file

    // The folders a and b don't exist yet; SaveFile has to create them.
    ASSERT_TRUE(CashDataUtility::SaveFile(file, "文字", true));
    EXPECT_EQ(ReadRaw(file), "文字");
    EXPECT_EQ(CashDataUtility::ReadFileText(file, true), "文字");
    WriteRaw(file, "\xEF\xBB\xBF文字");
    EXPECT_EQ(CashDataUtility::ReadFileText(file, true), "文字");

    CashDataUtility::DelFile(file);
    EXPECT_FALSE(CashDataUtility::IsFileExists(file));
}

TEST(GuideCashData, CounterIsFoundOrAppendedWithCountZero) {
    GuideCounters none;
    // An absent list stays absent: there is nothing to append to, so the caller gets null.
    EXPECT_EQ(CashData::GetGuideCashData(3, none), nullptr);

    GuideCounters list = std::vector<GuideCashData>{{3, 2}, {5, 1}, {3, 9}};
    auto* found = CashData::GetGuideCashData(3, list);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, &(*list)[0]);  // the first entry with that id

    // The append may move the list's storage, so the earlier pointer found must not be used after
    // this line.
    auto* added = CashData::GetGuideCashData(8, list);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->guideId, 8);
    EXPECT_EQ(added->count, 0);
    ASSERT_EQ(list->size(), 4u);
    EXPECT_EQ(&list->back(), added);
}

}  // namespace
}  // namespace RavSDK::CashData
