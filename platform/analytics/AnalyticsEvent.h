#pragma once
// One event as the analytics service received it.
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/ProgressionStatus.h"

namespace Analytics {

struct AnalyticsEvent {
    enum class Category { Progression, Design };
    Category category = Category::Progression;
    // progression
    ProgressionStatus status = ProgressionStatus::Undefined;
    std::vector<std::string> parts;  // one to three level parts, outermost first
    int score = 0;
    // design
    std::string eventId;
    std::optional<float> value;

    // {"category":"progression","status":"Start","progression01":"12","score":0}
    // {"category":"design","eventId":"name","value":1.5}
    std::string ToJson() const;
};

}  // namespace Analytics
