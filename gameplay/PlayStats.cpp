/*
 * Keeps one process-wide set of counters, which the gameplay code raises through the static
 * methods.
 */
#include "gameplay/PlayStats.h"

#include "platform/engine/object/ProcessWide.h"

namespace KivGF {

namespace {
Engine::ProcessWide<PlayStatsData> s_stats;
}  // namespace

PlayStatsData& PlayStats::Get() {
    return *s_stats;
}

void PlayStats::CountSwallowed(const std::string& kind) {
    ++s_stats->swallowed;
    // A kind not seen before starts at 0 in the map, so its first count gives 1.
    ++s_stats->swallowedByKind[kind];
}

void PlayStats::CountSold(const std::string& kind) {
    ++s_stats->sold;
    ++s_stats->soldByKind[kind];
}

void PlayStats::CountMoneyCredited() {
    ++s_stats->moneyCredited;
}

}  // namespace KivGF
