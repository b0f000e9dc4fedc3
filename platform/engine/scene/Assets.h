#pragma once
// Asset paths as the game writes them ("Assets/GameMain/Scenes/LevelBase.scene") mapped to the asset
// folder, and the parsed asset files a world keeps.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"

namespace Engine {

class Assets {
public:
    // What one asset file may be: a scene of many thousand objects is a few megabytes, and an object
    // tree nests two JSON levels per generation of children.
    static constexpr size_t kMaxAssetBytes = 64u << 20;
    static constexpr int kMaxAssetDepth = 200;

    // "Assets/x/y" and "x/y" both name <asset folder>/x/y.
    static std::filesystem::path Resolve(std::string_view assetPath);
    static bool Exists(std::string_view assetPath);
    // The file's text, or false with a reason.
    static bool ReadText(std::string_view assetPath, std::string& out, std::string& error);
    // `text` parsed as the JSON of `assetPath`, within the limits of an asset; false with a reason that
    // names the asset.
    static bool ParseJson(std::string_view assetPath, std::string_view text, nlohmann::ordered_json& out,
                          std::string& error);
    // The file parsed as JSON, kept for the life of the world; null with a reason when it is missing or
    // malformed.
    static std::shared_ptr<const nlohmann::ordered_json> ReadJson(std::string_view assetPath,
                                                                  std::string& error);
};

class AssetCache : public WorldService {
public:
    explicit AssetCache(World&) {}
    std::map<std::string, std::shared_ptr<const nlohmann::ordered_json>, std::less<>> json;
};

}  // namespace Engine
