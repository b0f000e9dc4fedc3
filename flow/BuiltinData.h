#pragma once
// What the app knows before any asset loads: its build information and a small default dictionary
// (texts the splash may need before the main dictionary is read).
#include <string>

namespace KivGF {

class BuiltinData {
public:
    static constexpr const char* kBuildInfoAsset = "Assets/GameMain/Configs/BuildInfo.json";
    static constexpr const char* kDefaultDictionaryAsset = "Assets/GameMain/Configs/DefaultDictionary.txt";

    // Reads the build information; a missing or broken file is logged and the defaults stay.
    static void InitBuildInfo();
    // Adds the default dictionary's texts to the localization service.
    static void InitDefaultDictionary();

    static const std::string& GameVersion();
    static int InternalGameVersion();
};

}  // namespace KivGF
