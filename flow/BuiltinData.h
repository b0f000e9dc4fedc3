#pragma once
// What the app knows before any asset loads: its build information and a small default dictionary
// (texts the splash shows before the main dictionary is read): the texts of every language, then those of
// the current language. Their keys must not be in the main dictionary, which refuses a key defined twice.
#include <string>

namespace KivGF {

class BuiltinData {
public:
    static constexpr const char* kBuildInfoAsset = "Assets/GameMain/Configs/BuildInfo.json";
    static constexpr const char* kDefaultDictionaryAsset = "Assets/GameMain/Configs/DefaultDictionary.txt";
    // The current language's part, a dictionary asset beside the main one ("Builtin.txt").
    static constexpr const char* kBuiltinDictionaryName = "Builtin";

    // Reads the build information; a missing or broken file is logged and the defaults stay.
    static void InitBuildInfo();
    // Adds the default dictionary's texts to the localization service, in the language it has now; a
    // missing or broken part is logged and the rest still applies.
    static void InitDefaultDictionary();

    static const std::string& GameVersion();
    static int InternalGameVersion();
};

}  // namespace KivGF
