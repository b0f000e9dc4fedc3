/*
 * Turns the settings file into a filled struct, starting from the defaults and changing only what
 * the file gives in usable form. Load guards the size and reads the bytes, Parse checks that they
 * are a JSON object, and Read takes over one member at a time. Trouble at any of these steps
 * leaves the defaults standing, so the caller gets a complete struct either way.
 */
#include "platform/bridge/RavSDKPlugSettings.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/io/Log.h"
#include "platform/json/JsonText.h"

namespace Bridge {

namespace {

// Converts into a local value first, so `into` changes only when the member fits. The type of the
// field picks the check, and a member that is absent is passed over without a log line. `j` must
// be an object, which Parse has made sure of.
template <class T>
void Read(const Json::Value& j, const char* name, T& into, const std::filesystem::path& file) {
    auto it = j.find(name);
    if (it == j.end()) return;
    bool fits = false;
    T value{};
    if constexpr (std::is_same_v<T, bool>) {
        // The comma expression yields true after the assignment, so a member that is false still
        // counts as fitting.
        fits = it->is_boolean() && (value = it->get<bool>(), true);
    } else if constexpr (std::is_same_v<T, int>) {
        fits = Json::ToInt32(*it, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        // Seconds of an ad: a finite time that a float holds.
        fits = it->is_number() && std::fabs(it->get<double>()) <= 1e9 && (value = it->get<T>(), true);
    } else {
        fits = it->is_string() && (value = it->get<std::string>(), true);
    }
    if (!fits) {
        Engine::Log::Error("{0}: member \"{1}\" has the wrong type or is out of range; its default stays.",
                           file.string(), name);
        return;
    }
    into = std::move(value);
}

}  // namespace

RavSDKPlugSettings RavSDKPlugSettings::Load(const std::filesystem::path& file) {
    RavSDKPlugSettings s;
    std::ifstream in(file, std::ios::binary);
    if (!in) return s;
    std::error_code ec;
    // Checked before reading, so an oversized file is not pulled into memory; 1048576 bytes still
    // pass, one more does not. If the size cannot be had, reading goes on and Parse applies the
    // same limits.
    if (const auto size = std::filesystem::file_size(file, ec); !ec && size > kLimits.maxBytes) {
        Engine::Log::Error(
            "{0}: the file is {1} bytes, more than the {2} allowed; the plug-in runs with its "
            "defaults.",
            file.string(), static_cast<uint64_t>(size), static_cast<uint64_t>(kLimits.maxBytes));
        return s;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file);
}

RavSDKPlugSettings RavSDKPlugSettings::Parse(std::string_view text, const std::filesystem::path& file) {
    RavSDKPlugSettings s;
    Json::Value j;
    std::string reason;
    if (!Json::Read(text, j, reason, kLimits)) {
        Engine::Log::Error("{0}: not valid JSON ({1}); the plug-in runs with its defaults.", file.string(),
                           reason);
        return s;
    }
    if (!j.is_object()) {
        Engine::Log::Error("{0}: not a JSON object; the plug-in runs with its defaults.", file.string());
        return s;
    }
    Read(j, "videoReady", s.videoReady, file);
    Read(j, "interstitialReady", s.interstitialReady, file);
    Read(j, "videoSeconds", s.videoSeconds, file);
    Read(j, "watchToEnd", s.watchToEnd, file);
    Read(j, "closeAfterSeconds", s.closeAfterSeconds, file);
    Read(j, "interstitialSeconds", s.interstitialSeconds, file);
    Read(j, "splashSeconds", s.splashSeconds, file);
    Read(j, "clickAds", s.clickAds, file);
    Read(j, "appChannel", s.appChannel, file);
    Read(j, "gameBanhao", s.gameBanhao, file);
    Read(j, "underAgeLimitLevel", s.underAgeLimitLevel, file);
    Read(j, "locationInEea", s.locationInEea, file);
    Read(j, "organicInstall", s.organicInstall, file);
    Read(j, "abChannelId", s.abChannelId, file);
    Read(j, "loginSucceeds", s.loginSucceeds, file);
    Read(j, "loginUserInfo", s.loginUserInfo, file);
    if (auto it = j.find("onlineParams"); it != j.end()) {
        if (!it->is_object()) {
            Engine::Log::Error("{0}: member \"onlineParams\" has the wrong type; its default stays.",
                               file.string());
        } else {
            // Every value ends up as text: "a" is stored as a, without quotes, while the number 5
            // becomes 5 and an array such as [1,2] its compact JSON.
            for (auto& [key, value] : it->items())
                s.onlineParams[key] = value.is_string() ? value.get<std::string>() : Json::Compact(value);
        }
    }
    return s;
}

}  // namespace Bridge
