#pragma once
// The analytics service's main component and its calls: initialise once, then progression events
// (start, fail, complete with one to three level parts and a score) and design events (a name and an
// optional value). This desktop stand-in appends every event it receives as a JSON line to
// "analytics.jsonl" in the data folder and keeps it in memory; events before initialisation are refused
// with a warning, as the service does.
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsEvent.h"
#include "platform/engine/object/Component.h"

namespace Analytics {

class GameAnalytics : public Engine::Component {
public:
    static constexpr const char* kEventsFile = "analytics.jsonl";

    static void Initialize();
    static bool IsInitialized();

    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01, int score);
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02, int score);
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02, const std::string& progression03,
                                    int score);
    static void NewDesignEvent(const std::string& eventName);
    static void NewDesignEvent(const std::string& eventName, float eventValue);

    // What this world's service received, in order.
    static const std::vector<AnalyticsEvent>& Received();
};

}  // namespace Analytics
