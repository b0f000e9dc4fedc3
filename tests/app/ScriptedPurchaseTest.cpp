// A scripted run on the shipped game (tests/fixtures/app/BuyUpgrades.json), played headless as
// `hole --headless --input FILE --report FILE --summary FILE` plays it: the first touch starts level 1,
// the development key M drops 50 money bundles of 1 gold at the sell point, the hole drives up and
// sweeps the pile, then into the upgrade zone, where a tap on the speed card buys that upgrade with gold
// (30, the first level's price) and one on the capacity card, with too little gold left, buys it with a
// rewarded video of the desktop ad simulator (1 s, watched to the end).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/HeadlessLoop.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

Json Read(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, false);
}

TEST(ScriptedPurchase, OneUpgradeWithGoldAndOneWithAVideoShowInTheReport) {
    const fs::path dir = fs::temp_directory_path() / "hole-scripted-purchase-test";
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "RavSDKPlug.json") << R"({ "videoSeconds": 1, "watchToEnd": true })";
    Options o;
    o.headless = true;
    o.frames = 2000;
    o.logLevel = "warning";
    o.input = (fs::path(HOLE_TEST_FIXTURES) / "app" / "BuyUpgrades.json").string();
    o.dataDir = (dir / "data").string();
    o.report = (dir / "report.json").string();
    o.summary = (dir / "summary.json").string();
    HeadlessLoop loop(o);
    std::string error;
    ASSERT_TRUE(loop.Start(error)) << error;
    while (loop.Step()) {
    }
    ASSERT_EQ(loop.Finish(), 0);

    const Json report = Read(o.report), summary = Read(o.summary);
    ASSERT_TRUE(report.is_object() && summary.is_object());
    const Json& up = report["upgrades"];
    EXPECT_EQ(up["speed"], Json({{"shown", 1}, {"logic", 1}})) << report.dump(2);
    EXPECT_EQ(up["capacity"], Json({{"shown", 1}, {"logic", 1}}));
    EXPECT_EQ(up["scale"]["shown"], 0);
    EXPECT_EQ(report["hole"]["capacity"], 40) << "20, and one capacity level of 20";
    const Json& totals = summary["totals"];
    EXPECT_EQ(totals["upgrades"]["Speed"]["gold"], 1) << summary.dump(2);
    EXPECT_EQ(totals["upgrades"]["Capacity"]["video"], 1);
    EXPECT_EQ(totals["upgrades"]["total"], 2);
    EXPECT_EQ(totals["ads"]["rewarded"], 1);
    EXPECT_EQ(totals["goldSpent"], "30") << "one price: the video cost nothing";
    const int earned = std::stoi(totals["goldEarned"].get<std::string>());
    EXPECT_GE(earned, 30) << "enough for the speed level";
    EXPECT_LT(earned, 60) << "too little left for the capacity level";
    EXPECT_EQ(report["gold"], std::to_string(earned - 30));
}

}  // namespace
