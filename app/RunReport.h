#pragma once
// Where a run stands, as one JSON object (--report FILE, written at exit), for testers and scripts.
// The keys are stable; new ones are only ever added:
//   frames            frames the run played
//   flowState         the game flow's state ("GameFsmStatePlaying", ...), "" before the flow starts
//   logicLevelId      the level table row being played; shownLevelId the level number shown
//   levelName         the current level's scene name ("Level1")
//   gold              the gold balance, as its exact decimal text
//   hole              { "weight", "capacity", "full" } of the player's hole, null before it is shown
//   swallowed, sold   collections that fell into the hole / were turned into money in this run
//   moneyCredited     money bundles swallowed in this run
//   collectedShare    the share of the current level's collections swallowed (0..1)
//   entities          live entities per entity group
//   upgrades          { "speed", "scale", "capacity" }, each { "shown", "logic" }: the levels bought over
//                     the whole game (the panel shows one more) and in the current level (they set the
//                     hole's values and the prices)
// The session summary (--summary, SessionSummary.h) is this object with the levels and totals added.
#include <string>

#include <nlohmann/json.hpp>

class RunReport {
public:
    static nlohmann::ordered_json Build(int frames);
    // False with a reason when the file cannot be written.
    static bool Write(const std::string& path, int frames, std::string& error);
};
