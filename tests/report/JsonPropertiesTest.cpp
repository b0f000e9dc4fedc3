// New-event records: keys, clearing and the JSON the new-event path sends.
#include "report/JsonProperties.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/json/JsonText.h"

namespace RavSDK::NewReport::JsonProperties {
namespace {

using Factory = std::function<std::unique_ptr<NewReportJsonProperties>()>;

// Every record type by its key, built from the type list, so a test can name records as the event
// table does.
const std::map<std::string, Factory>& Records() {
    static const auto all = [] {
        std::map<std::string, Factory> out;
        std::apply(
            [&out](auto... tag) {
                ((out[std::string(decltype(tag)::EventKey)] =
                      [] { return std::unique_ptr<NewReportJsonProperties>(new decltype(tag)()); }),
                 ...);
            },
            AllRecords{});
        return out;
    }();
    return all;
}

std::unique_ptr<NewReportJsonProperties> Make(const std::string& key) {
    return Records().at(key)();
}

std::vector<std::string> MemberNames(const NewReportJsonProperties& record) {
    std::vector<std::string> names;
    const auto json = Json::Parse(record.ToJsonText());
    for (auto& [name, value] : json.items()) names.push_back(name);
    return names;
}

TEST(JsonProperties, EveryEventKeyHasOneRecordNamedLikeIt) {
    const std::set<std::string> keys = {"start_first",     "start",
                                        "gaming",          "mode_start",
                                        "mode_gaming",     "game_start",
                                        "level_gaming",    "game_foreground",
                                        "game_background", "game_pause",
                                        "game_continue",   "game_quit",
                                        "game_progress",   "game_foul",
                                        "game_revive",     "game_fail",
                                        "game_complete",   "game_skip",
                                        "game_ui_sort",    "item_get",
                                        "item_cost",       "item_use",
                                        "tools_unlock",    "tools_fail",
                                        "tools_use",       "skin_unlock",
                                        "skin_use",        "develop_trail",
                                        "develop_unlock",  "develop_use",
                                        "develop_levelup", "ui_open",
                                        "ui_close",        "element_use",
                                        "element_result",  "activity_warmup",
                                        "activity_unlock", "activity_complete",
                                        "activity_start",  "activity_fail",
                                        "activity_reset",  "activity_giveup",
                                        "activity_reward", "activity_success",
                                        "task_get",        "task_complete",
                                        "task_refresh",    "guide_start",
                                        "guide_skip",      "guide_complete",
                                        "video_unable",    "video_noAds",
                                        "video_show",      "video_click",
                                        "video_play",      "video_success",
                                        "video_fail"};
    ASSERT_EQ(keys.size(), 57u);
    EXPECT_EQ(std::tuple_size_v<AllRecords>, keys.size());
    std::set<std::string> seen;
    for (const auto& [key, make] : Records()) {
        EXPECT_EQ(make()->GetEventKey(), key);
        seen.insert(key);
    }
    EXPECT_EQ(seen, keys);
    EXPECT_EQ(video_noAds().GetEventKey(), "video_noAds");
}

TEST(JsonProperties, ClearingEmptiesEveryPropertyButTheGameName) {
    for (const auto& [key, make] : Records()) {
        SCOPED_TRACE(key);
        auto record = make();
        record->SetGameName("TestGame");
        record->ClearProperties();
        const auto json = Json::Parse(record->ToJsonText());
        ASSERT_TRUE(json.is_object());
        ASSERT_GE(json.size(), 2u);
        EXPECT_EQ(std::prev(json.end()).key(), "game_name");
        EXPECT_EQ(json["game_name"], "TestGame");
        for (auto& [name, value] : json.items()) {
            if (name == "game_name") continue;
            EXPECT_TRUE(value == "" || (value.is_number_integer() && value == 0)) << name << " = " << value;
        }
    }
}

TEST(JsonProperties, ClearingResetsValuesAlreadySet) {
    tools_fail record;
    record.game_name = "TestGame";
    record.tools_name = "hammer";
    record.tools_usetimes = 4;
    record._case = "no gold";
    record.mode_level = 9;
    record.ClearProperties();
    EXPECT_EQ(record.tools_name, "");
    EXPECT_EQ(record.tools_usetimes, 0);
    EXPECT_EQ(record._case, "");
    EXPECT_EQ(record.mode_name, "");
    EXPECT_EQ(record.mode_level, 0);
    EXPECT_EQ(record.game_name, "TestGame");
}

TEST(JsonProperties, ClearedSkinUseSendsTheSkinThenTheGameName) {
    skin_use record;
    record.game_name = "TestGame";
    record.ClearProperties();
    record.skin_name = "Gold";
    EXPECT_EQ(record.ToJsonText(), R"({"skin_name":"Gold","game_name":"TestGame"})");
}

TEST(JsonProperties, ClearedGameStartSendsSixteenMembersWithoutDuration) {
    game_start record;
    record.game_name = "TestGame";
    record.ClearProperties();
    record.mode_level = 7;
    EXPECT_EQ(record.ToJsonText(),
              R"({"mode_name":"","mode_level":7,"activity_name":"","activity_mode":"","activity_param":"",)"
              R"("activity_step_old":0,"mode_difficulty":0,"mode_maxscore":0,"mode_startnum":0,)"
              R"("mode_currentnum":0,"mode_maxnum":0,"mode_level_error":0,"mode_level_skin":"",)"
              R"("mode_level_progress":0,"mode_level_score":0,"game_name":"TestGame"})");
    EXPECT_EQ(MemberNames(record).size(), 16u);
}

// The level play-time record is reused without clearing: texts nobody set go out as null.
TEST(JsonProperties, NeverClearedRecordSendsUnsetTextsAsNull) {
    level_gaming record;
    record.game_name = "TestGame";
    record.mode_level = 3;
    record._duration = 30;
    record.mode_name = "None";
    EXPECT_EQ(
        record.ToJsonText(),
        R"({"mode_name":"None","mode_level":3,"_duration":30,"activity_name":null,"activity_mode":null,)"
        R"("activity_param":null,"activity_step_old":0,"mode_difficulty":0,"mode_maxscore":0,)"
        R"("mode_startnum":0,"mode_currentnum":0,"mode_maxnum":0,"mode_level_error":0,)"
        R"("mode_level_skin":null,"mode_level_progress":0,"mode_level_score":0,"game_name":"TestGame"})");
}

TEST(JsonProperties, MembersComeInDeclarationOrderWithTheGameNameLast) {
    const std::vector<std::string> level = {
        "mode_name",        "mode_level",        "_duration",        "activity_name",   "activity_mode",
        "activity_param",   "activity_step_old", "mode_difficulty",  "mode_maxscore",   "mode_startnum",
        "mode_currentnum",  "mode_maxnum",       "mode_level_error", "mode_level_skin", "mode_level_progress",
        "mode_level_score", "game_name"};
    const std::vector<std::string> video = {"video_name",        "mode_name",     "mode_level",
                                            "activity_name",     "activity_mode", "activity_param",
                                            "activity_step_old", "game_name"};
    const std::vector<std::string> item = {
        "item_id",       "item_game",      "item_type1",        "item_type2", "item_type3",
        "item_number",   "item_count",     "mode_name",         "mode_level", "activity_name",
        "activity_mode", "activity_param", "activity_step_old", "game_name"};
    const std::vector<std::string> activity = {"activity_name", "activity_mode", "activity_param",
                                               "game_name"};
    const std::vector<std::string> activityStep = {"activity_name", "activity_mode", "activity_param",
                                                   "activity_step_old", "game_name"};
    struct Case {
        std::string key;
        std::vector<std::string> members;
    };
    const std::vector<Case> cases = {
        {"start_first", {"game_total", "game_name"}},
        {"start", {"game_name_last", "game_name"}},
        {"gaming", {"_duration", "game_name"}},
        {"mode_start", {"mode_name", "game_name"}},
        {"mode_gaming", {"mode_name", "_duration", "game_name"}},
        {"level_gaming", level},
        {"game_quit", level},
        {"game_complete", level},
        {"game_ui_sort", {"game_sort", "game_name"}},
        {"item_get", item},
        {"item_cost", item},
        {"item_use",
         {"item_id", "item_game", "item_type1", "item_type2", "item_type3", "mode_name", "mode_level",
          "activity_name", "activity_mode", "activity_param", "activity_step_old", "game_name"}},
        {"tools_unlock", {"tools_name", "game_name"}},
        {"tools_fail", {"tools_name", "tools_usetimes", "_case", "mode_name", "mode_level", "game_name"}},
        {"tools_use", {"tools_name", "tools_usetimes", "tools_cost", "mode_name", "mode_level", "game_name"}},
        {"skin_unlock", {"skin_name", "game_name"}},
        {"develop_trail",
         {"develop_type", "develop_type2", "develop_type3", "develop_lv", "develop_cost", "game_name"}},
        {"ui_open", {"ui_name", "ui_name_last", "mode_name", "mode_level", "game_name"}},
        {"ui_close", {"ui_name", "mode_name", "mode_level", "game_name"}},
        {"element_result",
         {"ui_name", "element_type", "element_name", "mode_name", "mode_level", "game_name"}},
        {"activity_warmup", activity},
        {"activity_complete", activity},
        {"activity_start", activityStep},
        {"activity_reward", activityStep},
        {"activity_success",
         {"activity_name", "activity_mode", "activity_param", "activity_step_old", "activity_step_new",
          "game_name"}},
        {"task_refresh", {"task_type", "task_name", "game_name"}},
        {"guide_skip", {"guide_id", "guide_count", "mode_name", "mode_level", "game_name"}},
        {"video_noAds", video},
        {"video_fail", video},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(MemberNames(*Make(c.key)), c.members);
    }
}

TEST(JsonProperties, TextsAreEscapedAndKeptAsUtf8) {
    skin_unlock record;
    record.game_name = "游戏";
    record.skin_name = "a\"b\\c\n";
    const auto text = record.ToJsonText();
    EXPECT_EQ(text, "{\"skin_name\":\"a\\\"b\\\\c\\n\",\"game_name\":\"游戏\"}");
    EXPECT_EQ(Json::Parse(text)["skin_name"], "a\"b\\c\n");
}

TEST(JsonProperties, BytesThatAreNotUtf8StillGiveValidJson) {
    skin_unlock record;
    record.skin_name = std::string("ok\xFF");
    const auto json = Json::Parse(record.ToJsonText());
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json["skin_name"], "ok\xEF\xBF\xBD");
    EXPECT_TRUE(json["game_name"].is_null());
}

// Callers that hold only the interface still get the actual type's properties.
TEST(JsonProperties, InterfaceWalksTheActualType) {
    auto record = Make("game_start");
    record->SetGameName("TestGame");
    record->ClearProperties();
    const NewReportJsonProperties& view = *record;
    EXPECT_EQ(view.ToJsonText(), static_cast<const game_start&>(view).ToJsonText());
    EXPECT_EQ(MemberNames(view).size(), 16u);
    EXPECT_EQ(view.GetGameName(), "TestGame");
}

}  // namespace
}  // namespace RavSDK::NewReport::JsonProperties
