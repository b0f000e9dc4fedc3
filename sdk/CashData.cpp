/*
 * Converts the SDK data cache to JSON text and back, and looks up the guide counters kept in it.
 * Reading fills a separate record, one member at a time, and replaces the caller's record only
 * once every member has been accepted. The optional members keep the difference between null and
 * empty in both directions.
 */
#include "sdk/CashData.h"

#include "platform/json/JsonText.h"

namespace RavSDK::CashData {

namespace {

// An unset list is written as null and a set but empty one as [], so the reader can restore
// whichever it was.
Json::Value CountersToJson(const GuideCounters& counters) {
    if (!counters) return nullptr;
    auto list = Json::Value::array();
    for (const auto& c : *counters) list.push_back(Json::Value{{"guideId", c.guideId}, {"count", c.count}});
    return list;
}

// ---------------------------------------------------------------------------------------------------
// Reading. Each reader leaves its target alone when the member is missing, and fails on a wrong type.
// ---------------------------------------------------------------------------------------------------

bool ReadNames(const Json::Value& json, std::vector<std::string>& out) {
    // An explicit null empties the list, whereas a missing member never gets here and keeps its
    // default.
    if (json.is_null()) {
        out.clear();
        return true;
    }
    if (!json.is_array()) return false;
    // Collected aside so that a wrong entry midway leaves `out` untouched: ["a", 5] fails without
    // storing "a".
    std::vector<std::string> names;
    for (const auto& item : json) {
        if (item.is_null()) {
            names.emplace_back();  // an empty entry, which the game run start warns about
        } else if (item.is_string()) {
            names.push_back(item.get<std::string>());
        } else {
            return false;
        }
    }
    out = std::move(names);
    return true;
}

bool ReadText(const Json::Value& json, std::optional<std::string>& out) {
    if (json.is_null()) {
        out.reset();
        return true;
    }
    if (!json.is_string()) return false;
    out = json.get<std::string>();
    return true;
}

// A missing guideId or count keeps the value `out` came with, and unknown members are ignored. A
// present value that ToInt32 refuses fails the counter, and with it the whole document.
bool ReadCounter(const Json::Value& json, GuideCashData& out) {
    if (!json.is_object()) return false;
    if (auto it = json.find("guideId"); it != json.end() && !Json::ToInt32(*it, out.guideId)) return false;
    if (auto it = json.find("count"); it != json.end() && !Json::ToInt32(*it, out.count)) return false;
    return true;
}

bool ReadCounters(const Json::Value& json, GuideCounters& out) {
    if (json.is_null()) {
        out.reset();
        return true;
    }
    if (!json.is_array()) return false;
    std::vector<GuideCashData> counters;
    for (const auto& item : json) {
        GuideCashData c;
        if (!ReadCounter(item, c)) return false;
        counters.push_back(c);
    }
    out = std::move(counters);
    return true;
}

// A missing member counts as success without calling the reader, so text saved before a member
// existed still loads.
template <class T, class Reader>
bool ReadMember(const Json::Value& object, const char* name, T& target, Reader read) {
    auto it = object.find(name);
    return it == object.end() || read(*it, target);
}

}  // namespace

// Finds the counter for a guide or appends one at zero: with {3, 2} stored, asking for 3 returns
// that entry, while asking for 5 adds {5, 0}. An unset list gives null and is not created here.
// The pointer leads into the vector, so a later call that appends can invalidate it; use it at
// once.
GuideCashData* CashData::GetGuideCashData(int GuideID, GuideCounters& Data) {
    if (!Data) return nullptr;
    for (auto& c : *Data)
        if (c.guideId == GuideID) return &c;
    Data->push_back(GuideCashData{GuideID, 0});
    return &Data->back();
}

// All four members are written every time, unset ones as null.
std::string CashData::ToJsonText() const {
    Json::Value json = Json::Value::object();
    json["GameIsplayed"] = GameIsplayed;
    json["lastGameName"] = lastGameName ? Json::Value(*lastGameName) : Json::Value(nullptr);
    json["StartguideCount"] = CountersToJson(StartguideCount);
    json["CompleteguideCount"] = CountersToJson(CompleteguideCount);
    return Json::Compact(json);
}

bool CashData::FromJsonText(std::string_view text, CashData& out, std::string& reason) {
    Json::Value json;
    // On this path `reason` is left to Json::Read; the later failures set their own text.
    if (!Json::Read(text, json, reason, kLimits)) return false;
    if (!json.is_object()) {
        reason = "not a JSON object";
        return false;
    }
    // Starts from defaults, so a member missing from the text ends up at its default and not at
    // the value `out` held before.
    CashData read;
    // Reading stops at the first member that fails, and the reason does not say which one it was.
    const bool ok = ReadMember(json, "GameIsplayed", read.GameIsplayed, ReadNames) &&
                    ReadMember(json, "lastGameName", read.lastGameName, ReadText) &&
                    ReadMember(json, "StartguideCount", read.StartguideCount, ReadCounters) &&
                    ReadMember(json, "CompleteguideCount", read.CompleteguideCount, ReadCounters);
    if (!ok) {
        reason = "a member has the wrong type";
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace RavSDK::CashData
