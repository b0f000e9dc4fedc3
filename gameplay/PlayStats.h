#pragma once
// Counters of what happened in this run, for the run's report (--report) and the session summary: the
// gameplay code counts its moments here; nothing in the game reads them back.
#include <map>
#include <string>

namespace KivGF {

struct PlayStatsData {
    int swallowed = 0;      // collections that fell into the hole
    int sold = 0;           // collections taken out at the sell point and turned into money
    int moneyCredited = 0;  // money bundles swallowed
    std::map<std::string, int> swallowedByKind;  // by the collection's template name
    std::map<std::string, int> soldByKind;
};

class PlayStats {
public:
    static PlayStatsData& Get();
    static void CountSwallowed(const std::string& kind);
    static void CountSold(const std::string& kind);
    static void CountMoneyCredited();
};

}  // namespace KivGF
