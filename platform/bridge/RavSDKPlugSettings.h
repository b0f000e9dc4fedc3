#pragma once
// How the desktop publisher-SDK plug-in behaves: the simulated ad network (what is ready, how long ads
// run, whether the player watches a video to its end) and the answers of its user services. Tests set it
// directly; a run reads it from "RavSDKPlug.json" in the data folder, whose members are the fields below
// (members left out keep their defaults).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/json/JsonText.h"

namespace Bridge {

struct RavSDKPlugSettings {
    // --- ad network; times in seconds of real time ---
    bool videoReady = true;
    bool interstitialReady = true;
    float videoSeconds = 15;
    bool watchToEnd = true;         // false: the player closes the video early, without reward
    float closeAfterSeconds = 3;    // when the player closes a video early
    float interstitialSeconds = 3;  // an interstitial closes by itself after this
    float splashSeconds = 2;
    bool clickAds = false;  // the player taps every ad once as it shows
    // --- user services ---
    std::string appChannel = "desktop";
    std::string gameBanhao = "";
    int underAgeLimitLevel = 0;  // non-zero: the age tip is offered
    bool locationInEea = false;
    int organicInstall = 0;
    int abChannelId = 0;
    bool loginSucceeds = true;
    std::string loginUserInfo = R"({"code":0,"userId":"desktop"})";
    std::map<std::string, std::string> onlineParams;

    static constexpr const char* kFileName = "RavSDKPlug.json";
    // A hand-written file of a dozen members; anything much bigger or deeper is not one.
    static constexpr Json::Limits kLimits{1u << 20, 16};
    // The defaults overlaid with the file's members. A file that is missing gives the defaults quietly;
    // one that is not a JSON object, or a member of the wrong type, is logged with the file and member
    // and the rest still applies.
    static RavSDKPlugSettings Load(const std::filesystem::path& file);
    // The same for the file's text; `file` names it in the log.
    static RavSDKPlugSettings Parse(std::string_view text, const std::filesystem::path& file);
};

}  // namespace Bridge
