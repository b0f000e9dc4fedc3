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
    // The map is a function-local static, so the first call builds it and later calls return the
    // same object. Returning a reference to it is therefore valid for the whole run.
    static const auto all = [] {
        std::map<std::string, Factory> out;
        // std::apply unpacks the tuple of all record types into the lambda. Each tag is a
        // default-built record used just for its type: its EventKey becomes the map key and a
        // captureless lambda that news the same type becomes the factory. The fold over the comma
        // operator repeats that assignment for each type. Two types with the same key would not
        // fail here, because the later one overwrites the earlier; the size checks in the tests
        // catch that as a map smaller than the tuple.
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

// Builds a fresh record on each call, so values set by one test do not reach another. An unknown
// key makes at() throw std::out_of_range, which fails the test instead of handing back a null
// pointer.
std::unique_ptr<NewReportJsonProperties> Make(const std::string& key) {
    return Records().at(key)();
}

// Gets the names by parsing the text the record sends, not by asking the record, so a member that
// is skipped while writing is missing here too. The parsed value stays in a local while the loop
// walks it.
std::vector<std::string> MemberNames(const NewReportJsonProperties& record) {
    std::vector<std::string> names;
    const auto json = Json::Parse(record.ToJsonText());
    for (auto& [name, value] : json.items()) names.push_back(name);
    return names;
}

// The keys are written out by hand so that the type list is checked against something independent
// of it. A new record type has to be added to this set, to the count below and to the table of
// cleared records.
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
    // A set drops duplicates silently. If one key were typed twice in place of another, the set
    // would hold 56 entries, and this check stops the test before the comparisons below mislead.
    ASSERT_EQ(keys.size(), 57u);
    // Compares the number of types, not of map entries. With 57 types of which two share a key,
    // this line would pass, but the map would hold 56 entries and the comparison of the seen keys
    // would fail.
    EXPECT_EQ(std::tuple_size_v<AllRecords>, keys.size());
    std::set<std::string> seen;
    for (const auto& [key, make] : Records()) {
        // The map key came from the static EventKey, while this goes through the interface of a
        // built record, so the two ways of asking for the key must agree.
        EXPECT_EQ(make()->GetEventKey(), key);
        seen.insert(key);
    }
    // Set equality works in both directions: it fails on a listed key without a record and on a
    // record whose key is not listed.
    EXPECT_EQ(seen, keys);
    // The only key with a capital letter, asked of the concrete type directly, so that a change to
    // lower case is noticed.
    EXPECT_EQ(video_noAds().GetEventKey(), "video_noAds");
}

// Every record cleared, as the JSON object it sends: its members in declaration order with their cleared
// values (a text "", an int 0), then the game name. Compared as values, so a member of the wrong type,
// a missing, extra or moved member all fail.
TEST(JsonProperties, ClearedRecordsSendTheirMembersAsEmptyValuesThenTheGameName) {
    using J = Json::Value;
    // Shared values for the table. An empty text and a null are different JSON values, so a text
    // that clearing leaves unset does not match.
    const J text = "", number = 0;
    // Merges objects from left to right into one, adding members in the order they are met. For
    // tools_fail the parts give tools_name, tools_usetimes, _case, mode_name, mode_level. A name
    // that occurs in two parts would be assigned twice and appear once, so the parts must not
    // overlap.
    auto join = [](std::initializer_list<J> parts) {
        // Starts from an explicit empty object, because a default-built value would be null and
        // not an object.
        J out = J::object();
        for (const J& part : parts)
            for (auto& [name, value] : part.items()) out[name] = value;
        return out;
    };
    const J mode = {{"mode_name", text}, {"mode_level", number}};
    const J activity = {{"activity_name", text}, {"activity_mode", text}, {"activity_param", text}};
    const J step = {{"activity_step_old", number}};
    // Thirteen members: three of the activity, the old step and nine of the level. They are kept
    // apart from the mode because game_start has them directly after the mode, while the other
    // level records have the duration in between.
    const J levelTail = join({activity, step,
                              J{{"mode_difficulty", number},
                                {"mode_maxscore", number},
                                {"mode_startnum", number},
                                {"mode_currentnum", number},
                                {"mode_maxnum", number},
                                {"mode_level_error", number},
                                {"mode_level_skin", text},
                                {"mode_level_progress", number},
                                {"mode_level_score", number}}});
    // Two mode members, the duration and the tail of thirteen make sixteen; the game name added at
    // the comparison makes seventeen. Twelve events in the table share this shape.
    const J level = join({mode, J{{"_duration", number}}, levelTail});
    const J itemHead = {{"item_id", number},
                        {"item_game", text},
                        {"item_type1", number},
                        {"item_type2", number},
                        {"item_type3", number}};
    // Separate from the head because item_use has no counts: its mode members follow item_type3
    // directly.
    const J itemCounts = {{"item_number", number}, {"item_count", number}};
    const J video = join({J{{"video_name", text}}, mode, activity, step});
    const J develop = {{"develop_type", text},
                       {"develop_type2", text},
                       {"develop_type3", text},
                       {"develop_lv", number},
                       {"develop_cost", text}};
    const J guide = join({J{{"guide_id", text}, {"guide_count", number}}, mode});
    const J task = {{"task_type", text}, {"task_name", text}};
    const J element = join({J{{"ui_name", text}, {"element_type", text}, {"element_name", text}}, mode});
    // Used by tools_fail and tools_use, which each put a text of their own between the use count
    // and the mode. tools_unlock has just the name and is spelled out in the table.
    const J tools = {{"tools_name", text}, {"tools_usetimes", number}};

    // The outer join calls give the order of the groups, so moving a group in a record type means
    // moving it here as well.
    const std::map<std::string, J> expected = {
        {"start_first", {{"game_total", number}}},
        {"start", {{"game_name_last", text}}},
        {"gaming", {{"_duration", number}}},
        {"mode_start", {{"mode_name", text}}},
        {"mode_gaming", {{"mode_name", text}, {"_duration", number}}},
        {"game_start", join({mode, levelTail})},
        {"level_gaming", level},
        {"game_foreground", level},
        {"game_background", level},
        {"game_pause", level},
        {"game_continue", level},
        {"game_quit", level},
        {"game_progress", level},
        {"game_foul", level},
        {"game_revive", level},
        {"game_fail", level},
        {"game_complete", level},
        {"game_skip", level},
        {"game_ui_sort", {{"game_sort", text}}},
        {"item_get", join({itemHead, itemCounts, mode, activity, step})},
        {"item_cost", join({itemHead, itemCounts, mode, activity, step})},
        {"item_use", join({itemHead, mode, activity, step})},
        {"tools_unlock", {{"tools_name", text}}},
        {"tools_fail", join({tools, J{{"_case", text}}, mode})},
        {"tools_use", join({tools, J{{"tools_cost", text}}, mode})},
        {"skin_unlock", {{"skin_name", text}}},
        {"skin_use", {{"skin_name", text}}},
        {"develop_trail", develop},
        {"develop_unlock", develop},
        {"develop_use", develop},
        {"develop_levelup", develop},
        {"ui_open", join({J{{"ui_name", text}, {"ui_name_last", text}}, mode})},
        {"ui_close", join({J{{"ui_name", text}}, mode})},
        {"element_use", element},
        {"element_result", element},
        {"activity_warmup", activity},
        {"activity_unlock", activity},
        {"activity_complete", activity},
        {"activity_start", join({activity, step})},
        {"activity_fail", join({activity, step})},
        {"activity_reset", join({activity, step})},
        {"activity_giveup", join({activity, step})},
        {"activity_reward", join({activity, step})},
        {"activity_success", join({activity, step, J{{"activity_step_new", number}}})},
        {"task_get", task},
        {"task_complete", task},
        {"task_refresh", task},
        {"guide_start", guide},
        {"guide_skip", guide},
        {"guide_complete", guide},
        {"video_unable", video},
        {"video_noAds", video},
        {"video_show", video},
        {"video_click", video},
        {"video_play", video},
        {"video_success", video},
        {"video_fail", video},
    };
    // An entry entered twice would be dropped by the map and leave fewer than 57. Together with
    // the equal sizes and the lookup of each key in the loop, this proves that the table and the
    // records have exactly the same keys.
    ASSERT_EQ(expected.size(), 57u);
    ASSERT_EQ(Records().size(), expected.size());
    for (const auto& [key, members] : expected) {
        SCOPED_TRACE(key);
        // Checked before Make, whose at() would otherwise end the test with an exception that does
        // not name the problem.
        ASSERT_TRUE(Records().contains(key));
        auto record = Make(key);
        // The name is set before clearing on purpose: the comparison then also proves that
        // clearing leaves the game name alone.
        record->SetGameName("TestGame");
        record->ClearProperties();
        EXPECT_EQ(Json::Parse(record->ToJsonText()), join({members, J{{"game_name", "TestGame"}}}));
    }
}

// Sets values of both kinds first, so that a clear that merely fills unset members would be
// noticed. mode_name is never set here and still has to come out as an empty text.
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
    // The game name belongs to the game and not to the single event, so a record taken again after
    // clearing need not be given it a second time.
    EXPECT_EQ(record.game_name, "TestGame");
}

TEST(JsonProperties, ClearedSkinUseSendsTheSkinThenTheGameName) {
    skin_use record;
    record.game_name = "TestGame";
    record.ClearProperties();
    // The order matters: a skin name set before ClearProperties would be wiped and sent as an
    // empty text.
    record.skin_name = "Gold";
    EXPECT_EQ(record.ToJsonText(), R"({"skin_name":"Gold","game_name":"TestGame"})");
}

// Two mode members, the tail of thirteen and the game name make the sixteen. The exact text is
// compared, so the order of the members counts as well.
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
    // A newly built record that skips ClearProperties. Its numbers start at 0, as after clearing,
    // but its texts start unset, which is the visible difference between the two states.
    level_gaming record;
    record.game_name = "TestGame";
    record.mode_level = 3;
    record._duration = 30;
    record.mode_name = "None";
    // Four texts were not set: the three of the activity and mode_level_skin. They go out as null,
    // while mode_name and game_name carry their values.
    EXPECT_EQ(
        record.ToJsonText(),
        R"({"mode_name":"None","mode_level":3,"_duration":30,"activity_name":null,"activity_mode":null,)"
        R"("activity_param":null,"activity_step_old":0,"mode_difficulty":0,"mode_maxscore":0,)"
        R"("mode_startnum":0,"mode_currentnum":0,"mode_maxnum":0,"mode_level_error":0,)"
        R"("mode_level_skin":null,"mode_level_progress":0,"mode_level_score":0,"game_name":"TestGame"})");
}

TEST(JsonProperties, TextsAreEscapedAndKeptAsUtf8) {
    skin_unlock record;
    record.game_name = "游戏";
    // Covers the three kinds of character that must be escaped here: the quote, the backslash and
    // a control character.
    record.skin_name = "a\"b\\c\n";
    const auto text = record.ToJsonText();
    EXPECT_EQ(text, "{\"skin_name\":\"a\\\"b\\\\c\\n\",\"game_name\":\"游戏\"}");
    EXPECT_EQ(Json::Parse(text)["skin_name"], "a\"b\\c\n");
}

TEST(JsonProperties, BytesThatAreNotUtf8StillGiveValidJson) {
    skin_unlock record;
    // The byte FF cannot occur in UTF-8. The writer has to replace it rather than throw or pass it
    // on, as either would lose the event.
    record.skin_name = std::string("ok\xFF");
    const auto json = Json::Parse(record.ToJsonText());
    ASSERT_TRUE(json.is_object());
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. The valid part of the text
    // before it is kept.
    EXPECT_EQ(json["skin_name"], "ok\xEF\xBF\xBD");
    EXPECT_TRUE(json["game_name"].is_null());
}

// Callers that hold only the interface still get the actual type's properties.
TEST(JsonProperties, InterfaceWalksTheActualType) {
    auto record = Make("game_start");
    record->SetGameName("TestGame");
    record->ClearProperties();
    const NewReportJsonProperties& view = *record;
    // The downcast is valid because Make built a game_start. Both calls must give the same text,
    // and the count of sixteen after it rules out that both wrote just the members of the
    // interface.
    EXPECT_EQ(view.ToJsonText(), static_cast<const game_start&>(view).ToJsonText());
    EXPECT_EQ(MemberNames(view).size(), 16u);
    EXPECT_EQ(view.GetGameName(), "TestGame");
}

}  // namespace
}  // namespace RavSDK::NewReport::JsonProperties
