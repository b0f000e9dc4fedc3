/*
 * Builds asset paths by putting a short name into the fixed folder and extension of its kind.
 * Nothing here checks that the name is filled in or that the asset exists.
 */
#include "platform/framework/AssetUtility.h"

#include "platform/engine/io/Text.h"
#include "platform/framework/GameEntry.h"

namespace Framework {

// For example, "DefaultConfig" gives "Assets/GameMain/Configs/DefaultConfig.txt", or
// "DefaultConfig.bytes" in the same folder when fromBytes is true.
std::string AssetUtility::GetConfigAsset(std::string_view name, bool fromBytes) {
    return Engine::Text::Format("Assets/GameMain/Configs/{0}.{1}", name, fromBytes ? "bytes" : "txt");
}

std::string AssetUtility::GetDataTableAsset(std::string_view name, bool fromBytes) {
    return Engine::Text::Format("Assets/GameMain/DataTables/{0}.{1}", name, fromBytes ? "bytes" : "txt");
}

// The language is read on each call, so a path built before a language change still points to the
// old language's folder.
std::string AssetUtility::GetDictionaryAsset(std::string_view name) {
    return Engine::Text::Format("Assets/GameMain/Localization/{0}/Dictionaries/{1}.txt",
                                LanguageName(GameEntry::Localization().CurrentLanguage()), name);
}

std::string AssetUtility::GetFontAsset(std::string_view name) {
    return Engine::Text::Format("Assets/GameMain/Fonts/{0}.ttf", name);
}

std::string AssetUtility::GetSceneAsset(std::string_view name) {
    return Engine::Text::Format("Assets/GameMain/Scenes/{0}.scene", name);
}

std::string AssetUtility::GetMusicAsset(std::string_view name) {
    return Engine::Text::Format("Assets/GameMain/Music/{0}.wav", name);
}

std::string AssetUtility::GetSoundAsset(std::string_view name) {
    return Engine::Text::Format("Assets/GameMain/Sounds/{0}.wav", name);
}

std::string AssetUtility::GetEntityAsset(std::string_view name) {
    return Engine::Text::Format("Assets/GameMain/Entities/{0}.prefab", name);
}

std::string AssetUtility::GetUIFormAsset(std::string_view name) {
    return Engine::Text::Format("Assets/GameMain/UI/UIForms/{0}.prefab", name);
}

// Separate from GetSoundAsset's folder, so "Click" can name one file here and another there.
std::string AssetUtility::GetUISoundAsset(std::string_view name) {
    return Engine::Text::Format("Assets/GameMain/UI/UISounds/{0}.wav", name);
}

}  // namespace Framework
