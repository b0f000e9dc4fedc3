#pragma once
// The keys of the old events. A key that ends in "_" is a prefix: the game name (MineGameName) goes after
// it when the event is sent, so each game reports under keys of its own.
#include <string>
#include <string_view>

namespace RavSDK {

struct ReportDefine {
    static constexpr const char* playpeople = "playpeople";            // game run start, once only
    static constexpr const char* playpeopleGameModel = "playpeople_";  // mode start, once only
    static constexpr const char* playtime = "playtime";                // game run play time
    static constexpr const char* playtimeGameModel = "playtime_";      // mode play time
    static constexpr const char* starttimes = "starttimes";
    static constexpr const char* starttimesGameModel = "starttimes_";
    static constexpr const char* overtimes = "overtimes";
    static constexpr const char* overtimesGameModel = "overtimes_";
    static constexpr const char* levelstarttimes = "levelstarttimes_";
    static constexpr const char* levelovertimes = "levelovertimes_";
    static constexpr const char* levelFirsstarttimes = "levelFirststarttimes_";
    static constexpr const char* levelFirstovertimes = "levelFirstovertimes_";
    // Nothing sends these.
    static constexpr const char* Videoalive = "videoalive";
    static constexpr const char* VideoaliveGameModel = "videoalive_";
    static constexpr const char* VideoUnlock = "videounlock";
    static constexpr const char* VideoUnlockGameModel = "videounlock_";
    static constexpr const char* Videoreward = "videoreward";
    static constexpr const char* VideorewardGameModel = "videoreward_";
    static constexpr const char* FirsStartGametimes = "firstOpentimes_";
    static constexpr const char* StartGametimes = "Opentimes_";

    // The key as it is sent: a key ending in "_" with the current game name appended, any other as it is.
    static std::string Key(std::string_view key);
};

}  // namespace RavSDK
