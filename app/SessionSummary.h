#pragma once
// What a session did, level by level (--summary FILE, JSON): it watches the game after every frame and
// reads nothing but the game's own state, so a replayed session gives the same summary as the session
// it recorded. The object has every key of the run's report (RunReport.h) and these, which are stable;
// new ones are only ever added:
//
//   seconds          simulated seconds of the whole run
//   levelsFinished   levels whose next item was taken
//   stopped          why the automatic player stopped, or null
//   levels           one entry per level played, in order:
//     level, logicLevelId, name     the level number shown, its table row and scene
//     finished                      the next item was taken
//     seconds                       simulated seconds from the first touch to the next item (or to now)
//     collections                   collections the level holds
//     collectedShare                the share swallowed when it ended (0..1)
//     swallowed, sold               { "total", "byKind": { template name: count } }
//     moneyCredited                 money bundles swallowed
//     sellTrips                     stops at the sell point that sold something (sales less than 3 s
//                                   apart are one stop)
//     hole                          { "peakWeight", "capacity" }: the most the hole held, its largest
//     capacity gold                          { "start", "earned", "spent", "end" }, exact decimal texts
//     upgrades                      { "Speed" | "Scale" | "Capacity": { "gold", "video" }, "total" }
//     boosts                        { "Capacity", "Scale", "Sell" }: boost runs started
//     ads                           { "Splash", "Banner", "Interstitial", "RewardedVideo", ... }: ads shown;
//                                   "rewarded": videos watched to their end
//     longestIdleSeconds            the longest stretch of play without a swallow, a sale or gold
//     notes                         [ { "second", "at": [x, z], "text" } ]: what the player said there,
//                                   the first kMaxNotes of the level
//     notesLeftOut                  what it said past those (a stuck player repeats itself every few
//                                   frames: kept, the notes of a long stall would fill the memory)
//   totals           the sums over the levels: seconds, levelsFinished, swallowed, sold, moneyCredited,
//                    sellTrips, goldEarned, goldSpent, upgrades, boosts, ads
//
// Between the next item and the next level's first touch (the ride over the bridge, the success form)
// what happens counts for the level just finished; what happens before the first level, for the first.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "base/util/Decimal.h"
#include "platform/engine/object/Object.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/EventSubscription.h"

namespace KivGF {
class MoneyEntityData;
}

class SessionSummary {
public:
    static constexpr size_t kMaxNotes = 100;  // per level

    SessionSummary();
    ~SessionSummary();

    // Looks at the game after a frame.
    void AfterFrame();
    // Something the player said, on the level being played.
    void Note(const std::string& text);
    void SetStopped(const std::string& why) { _stopped = why; }

    int LevelsFinished() const;
    // The number of the last level played (0 before the first).
    int LastLevel() const { return _levels.empty() ? 0 : _levels.back().level; }
    double Seconds() const { return _seconds; }
    nlohmann::ordered_json Build(int frames) const;
    bool Write(const std::string& path, int frames, std::string& error) const;
    // A short table for the terminal: a line per level and the totals.
    std::string Table() const;

private:
    struct Upgrades {
        int gold = 0, video = 0;
    };
    struct Level {
        int level = 0, logicLevelId = 0;
        std::string name;
        bool started = false, finished = false;
        double startedAt = 0, endedAt = -1;  // scaled seconds of the run
        int collections = 0;
        float share = 0;
        std::map<std::string, int> swallowed, sold;
        int moneyCredited = 0;
        int sellTrips = 0;
        int peakWeight = 0, capacity = 0;
        KivGF::Decimal goldStart, goldEarned, goldSpent, goldEnd;
        std::map<std::string, Upgrades> upgrades;
        std::map<std::string, int> boosts, ads;
        int rewarded = 0;
        double longestIdle = 0;
        nlohmann::ordered_json notes = nlohmann::ordered_json::array();
        int notesLeftOut = 0;
    };

    Level& Current();
    void Segment();
    void CountPlay(Level& l);
    void CountGold(Level& l);
    void CountBoosts(Level& l);
    void OnAd(const void* sender, const Framework::GameEventArgs& e);
    static nlohmann::ordered_json LevelJson(const Level& l, double now);

    std::vector<Level> _levels;
    Level _before;  // what happens before the first level starts
    double _seconds = 0;
    std::string _stopped;
    Framework::EventSubscription _ads;

    // What the last frame left, to tell this frame's changes.
    std::map<std::string, int> _swallowedSeen, _soldSeen;
    int _creditedSeen = 0;
    static constexpr double kTripGapSeconds = 3;
    int _soldTotalSeen = 0;
    double _lastSaleAt = -1e9;
    KivGF::Decimal _goldSeen;
    bool _goldKnown = false;
    int _uiLevels[3] = {0, 0, 0};  // speed, scale, capacity bought over the game
    int _logicLevels[3] = {0, 0, 0};
    int _logicLevelId = 0;
    bool _capacityBoost = false, _scaleBoost = false, _sellBoost = false;
    std::set<std::shared_ptr<KivGF::MoneyEntityData>> _credited;  // the bundles counted as swallowed
    long long _progressMark = -1;
    double _progressAt = 0;
};
