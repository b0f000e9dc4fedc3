/*
 * Defines one struct per report event with the preprocessor. A RAV_PROPS_ list applies the macro
 * it is given to each of its entries, and RAV_REPORT_RECORDS pairs each record name with such a
 * list. The generation macros run over these lists twice per record, first to declare the members
 * and then to visit them, and a last pass over the records builds the AllRecords tuple. The helper
 * macros are undefined at the end, while the lists stay defined for whoever includes the header.
 */
#pragma once
// The new-event records. Each record's type name is its event key and its properties are the JSON
// members. Every member list is declared once below, as a list of (kind, name) entries; the records
// and their property walks are generated from those lists, so a member's name, type and place exist
// in one spot only.
#include <string>
#include <string_view>
#include <tuple>

#include "report/NewReportJsonPropertiesBase.h"

// clang-format off
// ===================================================================================================
// [SECTION] property groups that several records share, in declaration order
// ===================================================================================================

#define RAV_PROPS_MODE(X) X(Text, mode_name) X(Int, mode_level)
// Entries stand side by side without commas, because each expands to a complete declaration or
// statement. The groups below build on this one by passing their own X along.
#define RAV_PROPS_ACTIVITY(X) X(Text, activity_name) X(Text, activity_mode) X(Text, activity_param)
// Appends the old step after the three activity texts, four members in all. Since visiting follows
// list order, a group's place in a list is also its place in the walk.
#define RAV_PROPS_ACTIVITY_STEP(X) RAV_PROPS_ACTIVITY(X) X(Int, activity_step_old)

// Level group (16): mode, `_duration`, activity with its old step, then the level's own measures.
#define RAV_PROPS_LEVEL_MEASURES(X)                                                                  \
    X(Int, mode_difficulty) X(Int, mode_maxscore) X(Int, mode_startnum) X(Int, mode_currentnum)     \
    X(Int, mode_maxnum) X(Int, mode_level_error) X(Text, mode_level_skin) X(Int, mode_level_progress) \
    X(Int, mode_level_score)
// `_duration` sits between the mode and activity groups, which is why this list is put together
// from parts and does not extend the level-start list.
#define RAV_PROPS_LEVEL(X) \
    RAV_PROPS_MODE(X) X(Int, _duration) RAV_PROPS_ACTIVITY_STEP(X) RAV_PROPS_LEVEL_MEASURES(X)
// `game_start`: the level group without `_duration` (15).
#define RAV_PROPS_LEVEL_START(X) RAV_PROPS_MODE(X) RAV_PROPS_ACTIVITY_STEP(X) RAV_PROPS_LEVEL_MEASURES(X)

// Video group (7).
#define RAV_PROPS_VIDEO(X) X(Text, video_name) RAV_PROPS_MODE(X) RAV_PROPS_ACTIVITY_STEP(X)

// Item group (13); `item_use` goes without `item_number` and `item_count` (11).
#define RAV_PROPS_ITEM_KIND(X) \
    X(Int, item_id) X(Text, item_game) X(Int, item_type1) X(Int, item_type2) X(Int, item_type3)
// The two amounts stand between the item's kind and the mode group, so the kind is a list of its
// own that `item_use` can take without them.
#define RAV_PROPS_ITEM(X) \
    RAV_PROPS_ITEM_KIND(X) X(Int, item_number) X(Int, item_count) RAV_PROPS_MODE(X) RAV_PROPS_ACTIVITY_STEP(X)
#define RAV_PROPS_ITEM_USE(X) RAV_PROPS_ITEM_KIND(X) RAV_PROPS_MODE(X) RAV_PROPS_ACTIVITY_STEP(X)

// All of these are texts except `develop_lv`; the cost is a text too, so a number has to be
// formatted by whoever fills it in.
#define RAV_PROPS_DEVELOP(X)                                                          \
    X(Text, develop_type) X(Text, develop_type2) X(Text, develop_type3) X(Int, develop_lv) \
    X(Text, develop_cost)
// Four members: the guide's own two, then mode_name and mode_level.
#define RAV_PROPS_GUIDE(X) X(Text, guide_id) X(Int, guide_count) RAV_PROPS_MODE(X)
#define RAV_PROPS_TASK(X) X(Text, task_type) X(Text, task_name)
// Five members, with the mode group last as in the other interface lists.
#define RAV_PROPS_ELEMENT(X) X(Text, ui_name) X(Text, element_type) X(Text, element_name) RAV_PROPS_MODE(X)

// ===================================================================================================
// [SECTION] member lists of single records
// ===================================================================================================

#define RAV_PROPS_START_FIRST(X) X(Int, game_total)
// `game_name_last` is separate from `game_name`, which no list names because every record inherits
// it and Walk adds it.
#define RAV_PROPS_START(X) X(Text, game_name_last)
// The leading underscore is part of the JSON name, since names are turned into text exactly as
// written.
#define RAV_PROPS_GAMING(X) X(Int, _duration)
// Takes mode_name alone and not the mode group, so records with this list have no mode_level; the
// same holds for the next list.
#define RAV_PROPS_MODE_START(X) X(Text, mode_name)
#define RAV_PROPS_MODE_GAMING(X) X(Text, mode_name) X(Int, _duration)
#define RAV_PROPS_UI_SORT(X) X(Text, game_sort)
#define RAV_PROPS_TOOLS_UNLOCK(X) X(Text, tools_name)
// Matches the tools_use list except for the third member, which is `_case` here and `tools_cost`
// there. `case` without the underscore is a C++ keyword and could not be a member.
#define RAV_PROPS_TOOLS_FAIL(X) X(Text, tools_name) X(Int, tools_usetimes) X(Text, _case) RAV_PROPS_MODE(X)
#define RAV_PROPS_TOOLS_USE(X) \
    X(Text, tools_name) X(Int, tools_usetimes) X(Text, tools_cost) RAV_PROPS_MODE(X)
#define RAV_PROPS_SKIN(X) X(Text, skin_name)
// Has one member more than the closing list: the name of the previous interface.
#define RAV_PROPS_UI_OPEN(X) X(Text, ui_name) X(Text, ui_name_last) RAV_PROPS_MODE(X)
#define RAV_PROPS_UI_CLOSE(X) X(Text, ui_name) RAV_PROPS_MODE(X)
// The new step follows the old one, so this list ends with both: activity_step_old, then
// activity_step_new.
#define RAV_PROPS_ACTIVITY_SUCCESS(X) RAV_PROPS_ACTIVITY_STEP(X) X(Int, activity_step_new)

// ===================================================================================================
// [SECTION] the records: (type name = event key, member list)
// ===================================================================================================

#define RAV_REPORT_RECORDS(R)                       \
    R(start_first, RAV_PROPS_START_FIRST)           \
    R(start, RAV_PROPS_START)                       \
    R(gaming, RAV_PROPS_GAMING)                     \
    R(mode_start, RAV_PROPS_MODE_START)             \
    R(mode_gaming, RAV_PROPS_MODE_GAMING)           \
    R(game_start, RAV_PROPS_LEVEL_START)            \
    R(level_gaming, RAV_PROPS_LEVEL)                \
    R(game_foreground, RAV_PROPS_LEVEL)             \
    R(game_background, RAV_PROPS_LEVEL)             \
    R(game_pause, RAV_PROPS_LEVEL)                  \
    R(game_continue, RAV_PROPS_LEVEL)               \
    R(game_quit, RAV_PROPS_LEVEL)                   \
    R(game_progress, RAV_PROPS_LEVEL)               \
    R(game_foul, RAV_PROPS_LEVEL)                   \
    R(game_revive, RAV_PROPS_LEVEL)                 \
    R(game_fail, RAV_PROPS_LEVEL)                   \
    R(game_complete, RAV_PROPS_LEVEL)               \
    R(game_skip, RAV_PROPS_LEVEL)                   \
    R(game_ui_sort, RAV_PROPS_UI_SORT)              \
    R(item_get, RAV_PROPS_ITEM)                     \
    R(item_cost, RAV_PROPS_ITEM)                    \
    R(item_use, RAV_PROPS_ITEM_USE)                 \
    R(tools_unlock, RAV_PROPS_TOOLS_UNLOCK)         \
    R(tools_fail, RAV_PROPS_TOOLS_FAIL)             \
    R(tools_use, RAV_PROPS_TOOLS_USE)               \
    R(skin_unlock, RAV_PROPS_SKIN)                  \
    R(skin_use, RAV_PROPS_SKIN)                     \
    R(develop_trail, RAV_PROPS_DEVELOP)             \
    R(develop_unlock, RAV_PROPS_DEVELOP)            \
    R(develop_use, RAV_PROPS_DEVELOP)               \
    R(develop_levelup, RAV_PROPS_DEVELOP)           \
    R(ui_open, RAV_PROPS_UI_OPEN)                   \
    R(ui_close, RAV_PROPS_UI_CLOSE)                 \
    R(element_use, RAV_PROPS_ELEMENT)               \
    R(element_result, RAV_PROPS_ELEMENT)            \
    R(activity_warmup, RAV_PROPS_ACTIVITY)          \
    R(activity_unlock, RAV_PROPS_ACTIVITY)          \
    R(activity_complete, RAV_PROPS_ACTIVITY)        \
    R(activity_start, RAV_PROPS_ACTIVITY_STEP)      \
    R(activity_fail, RAV_PROPS_ACTIVITY_STEP)       \
    R(activity_reset, RAV_PROPS_ACTIVITY_STEP)      \
    R(activity_giveup, RAV_PROPS_ACTIVITY_STEP)     \
    R(activity_reward, RAV_PROPS_ACTIVITY_STEP)     \
    R(activity_success, RAV_PROPS_ACTIVITY_SUCCESS) \
    R(task_get, RAV_PROPS_TASK)                     \
    R(task_complete, RAV_PROPS_TASK)                \
    R(task_refresh, RAV_PROPS_TASK)                 \
    R(guide_start, RAV_PROPS_GUIDE)                 \
    R(guide_skip, RAV_PROPS_GUIDE)                  \
    R(guide_complete, RAV_PROPS_GUIDE)              \
    R(video_unable, RAV_PROPS_VIDEO)                \
    R(video_noAds, RAV_PROPS_VIDEO)                 \
    R(video_show, RAV_PROPS_VIDEO)                  \
    R(video_click, RAV_PROPS_VIDEO)                 \
    R(video_play, RAV_PROPS_VIDEO)                  \
    R(video_success, RAV_PROPS_VIDEO)               \
    R(video_fail, RAV_PROPS_VIDEO)
// clang-format on

// ===================================================================================================
// [SECTION] generation
// ===================================================================================================

#define RAV_PROP_TYPE_Int int
// The kind in a list entry is pasted onto RAV_PROP_TYPE_ to find the C++ type, so a new kind needs
// a define here and a visitor that accepts its type. The leading :: makes the name resolve from
// the global namespace, wherever the records are placed.
#define RAV_PROP_TYPE_Text ::RavSDK::ReportText
// A new record is empty: ints 0, texts with no value (JSON null until cleared or set).
#define RAV_PROP_DECLARE(kind, name) RAV_PROP_TYPE_##kind name{};
// X(Int, mode_level) becomes visit("mode_level", self.mode_level). Renaming a member therefore
// renames its JSON key as well.
#define RAV_PROP_VISIT(kind, name) visit(#name, self.name);

// PROPS arrives as a bare macro name and is expanded only when it is applied in the body. Walk is
// a template so that the const and non-const ForEachProperty share one body, with Self deduced as
// the record or the const record. `game_name` comes from the base and is visited after the
// record's own members. A member may appear only once in a record's list, so two groups that share
// one, such as the mode group, cannot be combined: the struct would declare it twice.
#define RAV_DEFINE_RECORD(record, PROPS)                                                         \
    struct record final : NewReportJsonPropertiesBase {                                          \
        static constexpr std::string_view EventKey = #record;                                    \
        PROPS(RAV_PROP_DECLARE)                                                                  \
        std::string GetEventKey() const override { return std::string(EventKey); }               \
        void ForEachProperty(PropertyVisitor& visit) override { Walk(*this, visit); }            \
        void ForEachProperty(ConstPropertyVisitor& visit) const override { Walk(*this, visit); } \
                                                                                                 \
    private:                                                                                     \
        template <class Self, class Visitor>                                                     \
        static void Walk(Self& self, Visitor& visit) {                                           \
            PROPS(RAV_PROP_VISIT)                                                                \
            visit("game_name", self.game_name);                                                  \
        }                                                                                        \
    };
// Writes the comma before the name, so the expanded list begins with a comma and needs something
// in front of it.
#define RAV_RECORD_LIST_ENTRY(record, PROPS) , record

namespace RavSDK::NewReport::JsonProperties {

// Creates the structs. R(task_get, RAV_PROPS_TASK), for example, gives a struct task_get with the
// key "task_get" and the texts task_type and task_name; its walk visits those two and then
// game_name. Renaming a record here changes the event key that is sent.
RAV_REPORT_RECORDS(RAV_DEFINE_RECORD)

namespace detail {
// Ignored takes the `void` that stands before the list's first comma: RecordTuple<void,
// start_first, start, ...> yields std::tuple<start_first, start, ...>. Without it the argument
// list would open with a comma and not compile.
template <class Ignored, class... Records>
struct RecordTuple {
    using type = std::tuple<Records...>;
};
}  // namespace detail

// Every record type, in the order of the list above (57 of them).
using AllRecords = detail::RecordTuple<void RAV_REPORT_RECORDS(RAV_RECORD_LIST_ENTRY)>::type;

}  // namespace RavSDK::NewReport::JsonProperties

#undef RAV_RECORD_LIST_ENTRY
#undef RAV_DEFINE_RECORD
#undef RAV_PROP_VISIT
#undef RAV_PROP_DECLARE
#undef RAV_PROP_TYPE_Text
#undef RAV_PROP_TYPE_Int
