/*
 * Turns an analytics event into compact JSON, writing only the fields that belong to its category
 * and ignoring the others.
 */
#include "platform/analytics/AnalyticsEvent.h"

#include <cstdlib>

#include "platform/engine/io/Text.h"
#include "platform/json/JsonText.h"

namespace Analytics {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
        // Covers Undefined and also any number outside the enum, so the result is never null.
        default:
            return "Undefined";
    }
}

std::string AnalyticsEvent::ToJson() const {
    Json::Value j;
    if (category == Category::Progression) {
        j["category"] = "progression";
        j["status"] = ProgressionStatusName(status);
        static const char* const keys[] = {"progression01", "progression02", "progression03"};
        // Parts beyond the third are left out, and absent parts produce no key: {"12", "3"} gives
        // progression01 and progression02 only.
        for (size_t i = 0; i < parts.size() && i < 3; ++i) j[keys[i]] = parts[i];
        j["score"] = score;
    } else {
        j["category"] = "design";
        j["eventId"] = eventId;
        // Through the float's short text, so 0.1f is written 0.1 and not as the double it widens to.
        if (value) j["value"] = std::strtod(Engine::Text::FromFloat(*value).c_str(), nullptr);
    }
    // The optional value has no key at all when unset, which keeps it distinct from a value of 0.
    return Json::Compact(j);
}

}  // namespace Analytics
