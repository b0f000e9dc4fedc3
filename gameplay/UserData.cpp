/*
 * Converts the progress record to JSON and back. One table pairs each integer key with its member,
 * and both directions loop over it, so a field added there is written and read alike. Gold is
 * handled apart because it is decimal text.
 */
#include "gameplay/UserData.h"

#include <array>
#include <utility>

#include "base/util/Decimal.h"

namespace KivGF {

namespace {

using IntField = std::pair<const char*, int UserData::*>;

// The nine integer keys after Gold, in stored order.
constexpr std::array<IntField, 9> kIntFields{{
    {"Diamond", &UserData::Diamond},
    {"LogicLevelId", &UserData::LogicLevelId},
    {"UiLevelId", &UserData::UiLevelId},
    {"UIScaleLevel", &UserData::UIScaleLevel},
    {"LogicScaleLevel", &UserData::LogicScaleLevel},
    {"UICapacityLevel", &UserData::UICapacityLevel},
    {"LogicCapacityLevel", &UserData::LogicCapacityLevel},
    {"UISpeedLevel", &UserData::UISpeedLevel},
    {"LogicSpeedLevel", &UserData::LogicSpeedLevel},
}};

}  // namespace

Json::Value UserData::ToJson() const {
    Json::Value json = Json::Value::object();
    json["Gold"] = Gold;
    for (const auto& [key, field] : kIntFields) json[key] = this->*field;
    return json;
}

bool UserData::FromJson(const Json::Value& json, UserData& out, std::string& why) {
    if (!json.is_object()) {
        why = "the record is not a JSON object";
        return false;
    }
    // Reading fills a local record, so a failure halfway leaves the caller's one untouched.
    UserData read;
    if (auto it = json.find("Gold"); it != json.end()) {
        Decimal gold;
        // Gold must be a string: a bare JSON number such as 5 is refused. The parsed value only
        // serves as a check.
        if (!it->is_string() || !Decimal::TryParse(it->get_ref<const std::string&>(), gold)) {
            why = "Gold '" + (it->is_string() ? it->get<std::string>() : Json::Compact(*it)) +
                  "' is not a decimal number";
            return false;
        }
        // The text is kept as stored, not rewritten from the parsed number.
        read.Gold = it->get<std::string>();
    }
    for (const auto& [key, field] : kIntFields) {
        auto it = json.find(key);
        // A missing key is no error and keeps its default, so a record without a newer field still
        // loads.
        if (it == json.end()) continue;
        if (!Json::ToInt32(*it, read.*field)) {
            why = std::string(key) + " '" + Json::Compact(*it) + "' is not an integer";
            return false;
        }
    }
    out = std::move(read);
    return true;
}

}  // namespace KivGF
