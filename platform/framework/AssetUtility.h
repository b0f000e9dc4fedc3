#pragma once
// The asset path of each kind of asset, from the short name that tables and code use.
#include <string>
#include <string_view>

namespace Framework {

class AssetUtility {
public:
    static std::string GetConfigAsset(std::string_view name,
                                      bool fromBytes = false);  // Assets/GameMain/Configs/
    static std::string GetDataTableAsset(std::string_view name, bool fromBytes = false);  // .../DataTables/
    // In the folder of the localization service's current language:
    // "Assets/GameMain/Localization/English/Dictionaries/Default.txt".
    static std::string GetDictionaryAsset(std::string_view name);
    static std::string GetFontAsset(std::string_view name);     // Assets/GameMain/Fonts/<name>.ttf
    static std::string GetSceneAsset(std::string_view name);    // Assets/GameMain/Scenes/<name>.scene
    static std::string GetMusicAsset(std::string_view name);    // Assets/GameMain/Music/<name>.wav
    static std::string GetSoundAsset(std::string_view name);    // Assets/GameMain/Sounds/<name>.wav
    static std::string GetEntityAsset(std::string_view name);   // Assets/GameMain/Entities/<name>.prefab
    static std::string GetUIFormAsset(std::string_view name);   // Assets/GameMain/UI/UIForms/<name>.prefab
    static std::string GetUISoundAsset(std::string_view name);  // Assets/GameMain/UI/UISounds/<name>.wav
};

}  // namespace Framework
