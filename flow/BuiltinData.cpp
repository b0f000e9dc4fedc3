/*
 * Reads two sources at start-up: a JSON build file into process-wide version values, and two
 * dictionary texts into the localization service. Bad input is logged as a warning and the
 * start-up goes on. The second dictionary path depends on the current language, so the language
 * has to be set before InitDefaultDictionary runs.
 */
#include "flow/BuiltinData.h"

#include "platform/engine/io/Log.h"
#include "platform/engine/object/ProcessWide.h"
#include "platform/engine/scene/Assets.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/GameEntry.h"
#include "platform/json/JsonText.h"

namespace KivGF {

namespace {
Engine::ProcessWide<std::string> g_version{"1.0.0"};
Engine::ProcessWide<int> g_internal{0};
}  // namespace

void BuiltinData::InitBuildInfo() {
    std::string error;
    auto json = Engine::Assets::ReadJson(kBuildInfoAsset, error);
    // A file that parses but whose root is not an object leaves no error text, so the warning then
    // gives the path instead.
    if (!json || !json->is_object()) {
        Engine::Log::Warning("Can not parse build info: {0}", json ? std::string(kBuildInfoAsset) : error);
        return;
    }
    if (auto v = json->find("GameVersion"); v != json->end() && v->is_string())
        *g_version = v->get<std::string>();
    // An absent key keeps the default 0 without a warning; a value that is present but does not
    // convert is logged.
    if (auto v = json->find("InternalGameVersion"); v != json->end() && !Json::ToInt32(*v, *g_internal))
        Engine::Log::Warning("{0}: InternalGameVersion must be a whole number of the int range.",
                             kBuildInfoAsset);
}

void BuiltinData::InitDefaultDictionary() {
    for (const std::string& asset : {std::string(kDefaultDictionaryAsset),
                                     Framework::AssetUtility::GetDictionaryAsset(kBuiltinDictionaryName)}) {
        std::string text, error;
        // A failed read skips the parse; either failure ends in the same warning, and the loop
        // goes on to the next asset.
        if (!Engine::Assets::ReadText(asset, text, error) ||
            !Framework::GameEntry::Localization().ParseData(text, error, asset)) {
            Engine::Log::Warning("Parse default dictionary failure: {0}", error);
        }
    }
}

const std::string& BuiltinData::GameVersion() {
    return *g_version;
}
int BuiltinData::InternalGameVersion() {
    return *g_internal;
}

}  // namespace KivGF
