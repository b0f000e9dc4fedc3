#pragma once
// The SDK layer's own cache record: the games played on this device, the game played last, and the
// per-guide counters of starts and of completions (skips included).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonText.h"

namespace RavSDK::CashData {

struct GuideCashData {
    int guideId = 0;  // the guide step id
    int count = 0;    // how often it was reported
};

using GuideCounters = std::optional<std::vector<GuideCashData>>;

class CashData {
public:
    // Fields in the order the file holds them.
    std::vector<std::string> GameIsplayed;         // names reported at game run start, each once
    std::optional<std::string> lastGameName = "";  // null in a file stays null
    // A list read as JSON null is absent: its guide reports find no counter and are not sent.
    GuideCounters StartguideCount = std::vector<GuideCashData>{};
    GuideCounters CompleteguideCount = std::vector<GuideCashData>{};

    // The counter of `GuideID` in `Data`, appended with count 0 when the list has none; null when the list
    // itself is absent. The pointer is good until the list changes.
    static GuideCashData* GetGuideCashData(int GuideID, GuideCounters& Data);

    // Compact JSON, members in field order, UTF-8 as it stands.
    std::string ToJsonText() const;
    // Reads a record from the file's text; members missing from the text keep their initial values, a
    // null `GameIsplayed` reads as an empty list. False, with `out` untouched, when the text is not JSON
    // or does not fit the record (a member of the wrong type, a counter out of the int range), with the
    // reason. The text is bounded by kLimits: a real cache holds a few game names and guide counters.
    static bool FromJsonText(std::string_view text, CashData& out, std::string& reason);
    static constexpr Json::Limits kLimits{1u << 20, 16};
};

}  // namespace RavSDK::CashData
