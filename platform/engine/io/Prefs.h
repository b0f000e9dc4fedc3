#pragma once
// Key-value preferences of the player, in "prefs.json" in the data folder. Values are ints, floats or
// texts; reading a key of another type gives the default. Saved on Save() and when the world ends.
#include <string>
#include <string_view>

namespace Engine {

class Prefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

}  // namespace Engine
