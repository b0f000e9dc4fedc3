#include "platform/bridge/RavSDKPlugSettings.h"

#include <fstream>
#include <sstream>

#include "platform/engine/io/Log.h"
#include "platform/json/JsonText.h"

namespace Bridge {

namespace {

template <class T>
void Read(const Json::Value& j, const char* name, T& into, const std::filesystem::path& file) {
    auto it = j.find(name);
    if (it == j.end()) return;
    bool fits = false;
    if constexpr (std::is_same_v<T, bool>) {
        fits = it->is_boolean();
    } else if constexpr (std::is_integral_v<T>) {
        fits = it->is_number_integer();
    } else if constexpr (std::is_floating_point_v<T>) {
        fits = it->is_number();
    } else {
        fits = it->is_string();
    }
    if (!fits) {
        Engine::Log::Error("{0}: member \"{1}\" has the wrong type; its default stays.", file.string(), name);
        return;
    }
    into = it->get<T>();
}

}  // namespace

RavSDKPlugSettings RavSDKPlugSettings::Load(const std::filesystem::path& file) {
    RavSDKPlugSettings s;
    std::ifstream in(file, std::ios::binary);
    if (!in) return s;
    std::stringstream text;
    text << in.rdbuf();
    const Json::Value j = Json::Parse(text.str());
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
            for (auto& [key, value] : it->items())
                s.onlineParams[key] = value.is_string() ? value.get<std::string>() : Json::Compact(value);
        }
    }
    return s;
}

}  // namespace Bridge
