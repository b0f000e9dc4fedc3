// Data tables: text and binary rows, the asynchronous load with its events, rows that do not parse,
// and the binary reader's encodings.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "platform/engine/io/Log.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/BinaryReader.h"
#include "platform/framework/DRSound.h"
#include "platform/framework/GameEntry.h"

using namespace Framework;
using FrameworkTest::EventLog;
using FrameworkTest::kFrame;

namespace {

// A row like the level table's: id, a comment, an asset name, and one number.
class DRTest : public DataRowBase {
public:
    int Id() const override { return m_Id; }
    std::string AssetName;
    int Weight = 0;

    // A row starts with a tab, so column 0 is empty. "\t5\tkept\tKept\t1" gives id 5 from column
    // 1, skips the comment in column 2, and takes "Kept" from column 3 and weight 1 from column 4.
    bool ParseDataRow(std::string_view row) override {
        auto c = SplitDataRow(row);
        // The size test must come first: the || chain stops there for a short row, before c[1] and
        // c[4] are read.
        if (c.size() < 5 || !TextTable::ParseInt(c[1], m_Id) || !TextTable::ParseInt(c[4], Weight))
            return false;
        AssetName = c[3];
        return true;
    }
    // The binary record holds id, name and weight, with no comment column. Each read moves the
    // reader on, so the order of the calls is the format.
    bool ParseDataRow(std::span<const uint8_t> bytes) override {
        BinaryReader r(bytes);
        int32_t weight = 0;
        if (!r.Read7BitEncodedInt32(m_Id) || !r.ReadString(AssetName) || !r.Read7BitEncodedInt32(weight))
            return false;
        // Reached only when all three reads succeeded, so a record that is cut short leaves Weight
        // as it was.
        Weight = weight;
        return true;
    }

private:
    int m_Id = 0;
};

// The initializer does the work: it registers the row class at start-up, so a table can be loaded
// by this string alone.
const bool kRegistered = DataTableService::RegisterDataRowType<DRTest>("FrameworkTest.DRTest");

// Takes ints so that a list can mix characters such as 'L' with values such as 0xE9 without casts.
// Each one is converted to a byte, so values should stay within 0 to 255.
std::vector<uint8_t> Bytes(std::initializer_list<int> b) {
    return std::vector<uint8_t>(b.begin(), b.end());
}

TEST(BinaryReader, Reads7BitEncodedIntsAsWrittenAndRefusesMalformedOnes) {
    struct Case {
        std::vector<uint8_t> bytes;
        bool ok;
        int32_t value;
    };
    // Each byte carries seven bits, lowest group first, and its high bit says that another byte
    // follows. 0xAC 0x02 is 44 + 2 * 128 = 300. A fifth byte has room for only four more bits:
    // 0x0F completes 32 set bits, which is -1, while 0x1F would need a 33rd. The last case is
    // refused because its fifth byte still announces another.
    const std::vector<Case> cases = {
        {Bytes({0x00}), true, 0},
        {Bytes({0x7F}), true, 127},
        {Bytes({0x80, 0x01}), true, 128},
        {Bytes({0xAC, 0x02}), true, 300},
        {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07}), true, INT32_MAX},
        {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), true, -1},
        {Bytes({0x80, 0x80, 0x80, 0x80, 0x08}), true, INT32_MIN},
        {Bytes({0x80}), false, 0},                          // cut short
        {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x1F}), false, 0},  // more than 32 bits
        {Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}), false, 0},
    };
    for (auto& c : cases) {
        BinaryReader r(c.bytes);
        // A value that none of the cases decodes to, so a refused read that wrote to its output
        // would show.
        int32_t v = 12345;
        EXPECT_EQ(r.Read7BitEncodedInt32(v), c.ok) << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(v, c.ok ? c.value : 12345);
        // A successful read consumes the whole case; a refused one leaves the reader at the start.
        EXPECT_EQ(r.Position(), c.ok ? c.bytes.size() : 0u);
    }
}

TEST(BinaryReader, ReadsLengthPrefixedUtf8AndChecksTheLength) {
    // "Level3", then "金" (3 bytes of UTF-8), then a length of 5 with only 2 bytes behind it.
    auto bytes = Bytes({6, 'L', 'e', 'v', 'e', 'l', '3', 3, 0xE9, 0x87, 0x91, 5, 'a', 'b'});
    BinaryReader r(bytes);
    std::string s;
    ASSERT_TRUE(r.ReadString(s));
    EXPECT_EQ(s, "Level3");
    ASSERT_TRUE(r.ReadString(s));
    EXPECT_EQ(s, "金");
    // The length says 5 but two bytes follow. The string keeps its old value and the reader goes
    // back before the length byte, which leaves that byte, 'a' and 'b': 3 remaining.
    EXPECT_FALSE(r.ReadString(s));
    EXPECT_EQ(s, "金");
    EXPECT_EQ(r.Remaining(), 3u) << "a failed read does not move";

    // The first four bytes are a little-endian float: 0x3FC00000 is 1.5. Then come 1 for true and
    // 2, which is refused.
    auto floats = Bytes({0x00, 0x00, 0xC0, 0x3F, 0x01, 0x02});
    BinaryReader f(floats);
    float x = 0;
    bool flag = false;
    EXPECT_TRUE(f.ReadSingle(x));
    EXPECT_EQ(x, 1.5f);
    EXPECT_TRUE(f.ReadBoolean(flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(f.ReadBoolean(flag)) << "2 is not a bool";
}

TEST(TextTable, SkipsCommentsAndSplitsColumnsTrimmingQuotes) {
    auto rows = TextTable::Rows("\xEF\xBB\xBF#\theader\n\t1\t\"a\"\n\n   \n\t2\t\"\"b\"\"\r\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line, 2);
    EXPECT_EQ(rows[1].line, 5);
    // The leading tab makes the empty first column. Trimming removes the doubled quotes on both
    // sides, and the '\r' of the line end is gone too.
    EXPECT_EQ(TextTable::SplitColumns(rows[1].text, true), (std::vector<std::string>{"", "2", "b"}));
    EXPECT_EQ(TextTable::SplitColumns(rows[0].text, false), (std::vector<std::string>{"", "1", "\"a\""}));

    int i = 0;
    float f = 0;
    bool b = false;
    // Spaces around a number are accepted, but the rest must be a number to its end, so "12a"
    // below is refused.
    EXPECT_TRUE(TextTable::ParseInt(" -12 ", i));
    EXPECT_EQ(i, -12);
    EXPECT_FALSE(TextTable::ParseInt("12a", i));
    EXPECT_FALSE(TextTable::ParseInt("", i));
    EXPECT_TRUE(TextTable::ParseFloat("0.3", f));
    EXPECT_EQ(f, 0.3f);
    EXPECT_FALSE(TextTable::ParseFloat("0.3.1", f));
    // Case does not matter for the two words, but digits do not count: "1" is refused.
    EXPECT_TRUE(TextTable::ParseBool("True", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(TextTable::ParseBool("FALSE", b));
    EXPECT_FALSE(b);
    EXPECT_FALSE(TextTable::ParseBool("1", b));
}

// Each test gets a new world, so tables loaded in one test are not present in another. The world
// is declared first and so outlives the logs.
class DataTableTest : public ::testing::Test {
protected:
    DataTableTest() : world(FrameworkTest::Options()) {}
    Engine::World world;
    EventLog<LoadDataTableSuccessEventArgs> loaded;
    EventLog<LoadDataTableFailureEventArgs> failed;
};

// An empty payload: the test compares the pointer, not its contents.
struct Tag : UserDataBase {};

TEST_F(DataTableTest, ATextTableLoadsOnALaterFrameWithRowsInFileOrder) {
    auto& tables = GameEntry::DataTable();
    auto tag = std::make_shared<Tag>();
    tables.LoadDataTable<DRTest>("", AssetUtility::GetDataTableAsset("Good"), 100, tag);
    // The load has only been requested; the table appears during the next frame.
    EXPECT_FALSE(tables.HasDataTable<DRTest>());
    world.Frame(kFrame);
    ASSERT_TRUE(tables.HasDataTable<DRTest>());
    // A second frame is needed for the event, which arrives one frame after the table itself.
    world.Frame(kFrame);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.last().AssetName, "Assets/GameMain/DataTables/Good.txt");
    // The very object that was passed in comes back, since comparing shared pointers compares
    // addresses.
    EXPECT_EQ(UserDataAs<Tag>(loaded.last().UserData), tag);

    auto* table = tables.GetDataTable<DRTest>();
    EXPECT_EQ(table->Count(), 3);
    std::vector<int> ids;
    for (auto* row : table->GetAllDataRows()) ids.push_back(row->Id());
    // File order, not id order. The smallest id is therefore in the last row and the largest in
    // the middle one, which MinIdDataRow and MaxIdDataRow must find below.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(table->GetDataRow(2)->AssetName, "Level2") << "quotes trimmed";
    EXPECT_EQ(table->GetDataRow(0)->Weight, 5) << "a row ending in \\r\\n";
    EXPECT_TRUE(table->HasDataRow(1));
    EXPECT_FALSE(table->HasDataRow(9)) << "the row behind '#' is a comment";
    EXPECT_EQ(table->GetDataRow(9), nullptr);
    EXPECT_EQ(table->GetDataRow([](const DRTest& r) { return r.AssetName == "Level0"; })->Id(), 0);
    EXPECT_EQ(table->MinIdDataRow()->Id(), 0);
    EXPECT_EQ(table->MaxIdDataRow()->Id(), 2);
}

TEST_F(DataTableTest, ABadTableRaisesTheFailureNamingFileAndLineAndKeepsTheOldTable) {
    auto& tables = GameEntry::DataTable();
    std::string error;
    // Parses from text at once, with no frame in between. Row 5 marks this table as the old one
    // that the failed loads must leave in place.
    ASSERT_TRUE(tables.ParseDataTable<DRTest>("", "\t5\tkept\tKept\t1\n", error));
    struct Case {
        std::string table, message;
    };
    const std::vector<Case> cases = {
        {"BadRow", "Assets/GameMain/DataTables/BadRow.txt:3: the data row does not parse"},
        {"DuplicateId",
         "Assets/GameMain/DataTables/DuplicateId.txt:3: data row id '1' is already in the table."},
        {"Missing", "Assets/GameMain/DataTables/Missing.txt: file not found"},
    };
    // All three loads aim at the same unnamed table that already holds row 5. Their failures are
    // matched by index below, so they must arrive in the order of the requests.
    for (auto& c : cases) tables.LoadDataTable<DRTest>("", AssetUtility::GetDataTableAsset(c.table));
    world.Frames(2, kFrame);
    ASSERT_EQ(failed.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(failed.events[i].AssetName, AssetUtility::GetDataTableAsset(cases[i].table));
        EXPECT_EQ(failed.events[i].ErrorMessage.rfind(cases[i].message, 0), 0u)
            << failed.events[i].ErrorMessage;
    }
    // Also shows that the direct ParseDataTable above raised no success event.
    EXPECT_TRUE(loaded.events.empty());
    ASSERT_TRUE(tables.HasDataTable<DRTest>());
    EXPECT_EQ(tables.GetDataTable<DRTest>()->Count(), 1);
    EXPECT_EQ(tables.GetDataTable<DRTest>()->GetDataRow(5)->AssetName, "Kept");
}

TEST_F(DataTableTest, ATableLoadsByTheRegisteredNameOfItsRowClass) {
    auto& tables = GameEntry::DataTable();
    tables.LoadDataTable("FrameworkTest.DRTest", "", AssetUtility::GetDataTableAsset("Good"));
    // An unregistered class name is reported through the same failure event as a bad file.
    tables.LoadDataTable("FrameworkTest.DRNothing", "", AssetUtility::GetDataTableAsset("Good"));
    world.Frames(2, kFrame);
    EXPECT_TRUE(tables.HasDataTable<DRTest>());
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed.last().ErrorMessage,
              "Can not get data row type with class name 'FrameworkTest.DRNothing'.");
    EXPECT_NE(DataTableService::FindDataRowType("FrameworkTest.DRTest"), nullptr);
}

TEST(BinaryDataTable, EachRowIsReadFromItsLengthPrefixedRecord) {
    // An asset folder of its own, written here from the bytes below.
    FrameworkTest::TempDir assets;
    // The folder is made before the world, so it is destroyed after the world that reads from it.
    const auto root = assets.path();
    std::filesystem::create_directories(root / "GameMain/DataTables");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // load opens the file. Binary mode matters: the length byte 10 is also the newline character,
    // which a text stream may translate.
    auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(root / "GameMain/DataTables" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    // Row 1: id 1, "Level1", weight 300; row 2: id -2 (five bytes), "L2", weight 0.
    write("Good.bytes", Bytes({10, 0x01, 6,    'L',  'e',  'v',  'e', 'l', '1', 0xAC, 0x02,
                               9,  0xFE, 0xFF, 0xFF, 0xFF, 0x0F, 2,   'L', '2', 0x00}));
    // The first record takes bytes 0 to 10, so the second starts at byte 11, the position named in
    // the message. It announces 20 bytes but only one follows.
    write("Short.bytes", Bytes({10, 0x01, 6, 'L', 'e', 'v', 'e', 'l', '1', 0xAC, 0x02, 20, 0x01}));
    auto options = FrameworkTest::Options();
    options.assetRoot = root;
    Engine::World world(options);
    EventLog<LoadDataTableFailureEventArgs> failures;
    auto& tables = GameEntry::DataTable();
    tables.LoadDataTable<DRTest>("", AssetUtility::GetDataTableAsset("Good", true));
    // The name "short" keeps this table apart from the unnamed one, although both use the same row
    // class.
    tables.LoadDataTable<DRTest>("short", AssetUtility::GetDataTableAsset("Short", true));
    world.Frames(2, kFrame);
    auto* table = tables.GetDataTable<DRTest>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Count(), 2);
    EXPECT_EQ(table->GetDataRow(1)->AssetName, "Level1");
    EXPECT_EQ(table->GetDataRow(1)->Weight, 300);
    EXPECT_EQ(table->GetDataRow(-2)->AssetName, "L2");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures.last().ErrorMessage,
              "Assets/GameMain/DataTables/Short.bytes: row 2 at byte 11: the row length is malformed.");
    EXPECT_FALSE(tables.HasDataTable<DRTest>("short"));
}

TEST_F(DataTableTest, TheSoundRowReadsItsColumnsAndRefusesABadOne) {
    DRSound row;
    // After the empty first column come id, comment, asset name, priority, loop, volume, spatial
    // blend and maximum distance.
    ASSERT_TRUE(row.ParseDataRow(std::string_view("\t100\tswallow\tswallow_a\t10\tTrue\t0.8\t0.5\t30")));
    EXPECT_EQ(row.Id(), 100);
    EXPECT_EQ(row.AssetName, "swallow_a");
    EXPECT_EQ(row.Priority, 10);
    EXPECT_TRUE(row.Loop);
    EXPECT_EQ(row.Volume, 0.8f);
    EXPECT_EQ(row.SpatialBlend, 0.5f);
    EXPECT_EQ(row.MaxDistance, 30.f);
    // "maybe" fails in the loop column, after the id 101 was already readable. The row must
    // therefore hold its values back until all of them parse.
    EXPECT_FALSE(row.ParseDataRow(std::string_view("\t101\tx\ty\t10\tmaybe\t1\t0\t100")));
    EXPECT_EQ(row.Id(), 100) << "a row that does not parse stays as it was";
}

}  // namespace
