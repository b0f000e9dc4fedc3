// The flat record writer: quoted values, empty ones left out, no trailing comma.
#include "report/ReportHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "report/JsonProperties.h"

namespace RavSDK {
namespace {

using namespace NewReport::JsonProperties;

// Pins the exact text that ToNewReportJsonProperties writes, from a null record up to one handed
// over as its base type. The tests build records, in some cases with ClearProperties to turn
// absent properties into empty ones, and compare the whole string, so property order, quotes and
// commas all count.
TEST(ReportHelper, AbsentRecordGivesEmptyText) {
    const skin_use* none = nullptr;
    EXPECT_EQ(ReportHelper::ToNewReportJsonProperties(none), "");
}

// Each case builds its own record and hands it over as a pointer to the base type, so no state
// passes from one case to the next.
TEST(ReportHelper, WritesNonEmptyValuesAsQuotedStrings) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<NewReportJsonProperties>()> make;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"every property empty",
         [] {
             auto r = std::make_unique<skin_use>();
             r->game_name = "";
             r->ClearProperties();
             return r;
         },
         "{}"},
        {"every property absent", [] { return std::make_unique<skin_use>(); }, "{}"},
        {"last property empty: no trailing comma",
         [] {
             // game_name comes last in the output, so an empty one shows whether the comma after
             // skin_name was written too early.
             auto r = std::make_unique<skin_use>();
             r->skin_name = "Gold";
             r->game_name = "";
             return r;
         },
         R"({"skin_name":"Gold"})"},
        {"all set",
         [] {
             auto r = std::make_unique<skin_use>();
             r->skin_name = "Gold";
             r->game_name = "TestGame";
             return r;
         },
         R"({"skin_name":"Gold","game_name":"TestGame"})"},
        {"ints are strings, 0 included; empty texts in the middle are left out",
         [] {
             // ui_name has to be set after ClearProperties, which would empty it again. Clearing
             // gives mode_level the value 0, and 0 is still written, unlike an empty text.
             auto r = std::make_unique<ui_open>();
             r->ClearProperties();
             r->ui_name = "HomeForm";
             return r;
         },
         R"({"ui_name":"HomeForm","mode_level":"0"})"},
        {"negative int",
         [] {
             // Without ClearProperties the unset properties stay absent, so nothing but the two
             // values set here is written.
             auto r = std::make_unique<mode_gaming>();
             r->_duration = -5;
             r->game_name = "G";
             return r;
         },
         R"({"_duration":"-5","game_name":"G"})"},
        {"values written as they stand",
         [] {
             auto r = std::make_unique<tools_unlock>();
             r->tools_name = "a\"b";
             return r;
         },
         R"({"tools_name":"a"b"})"},
    };
    for (const auto& c : cases) {
        auto record = c.make();
        EXPECT_EQ(ReportHelper::ToNewReportJsonProperties(record.get()), c.expected) << c.what;
    }
}

TEST(ReportHelper, WalksTheActualTypeBehindTheInterface) {
    game_start record;
    // Clearing first gives the numeric properties their 0; without it they would be absent and
    // missing from the expected text.
    record.ClearProperties();
    record.mode_name = "LevelModel";
    record.game_name = "TestGame";
    // The static type is now the base, so the expected properties can only come from the object's
    // actual type.
    const NewReportJsonProperties* view = &record;
    EXPECT_EQ(
        ReportHelper::ToNewReportJsonProperties(view),
        R"({"mode_name":"LevelModel","mode_level":"0","activity_step_old":"0","mode_difficulty":"0",)"
        R"("mode_maxscore":"0","mode_startnum":"0","mode_currentnum":"0","mode_maxnum":"0",)"
        R"("mode_level_error":"0","mode_level_progress":"0","mode_level_score":"0","game_name":"TestGame"})");
}

}  // namespace
}  // namespace RavSDK
