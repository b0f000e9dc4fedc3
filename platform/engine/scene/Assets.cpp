/*
 * Turns asset paths into files under the world's asset root, reads and parses them, and keeps the
 * parsed JSON in the world's AssetCache. ReadJson runs the whole path: cache, ReadText, ParseJson,
 * and a failure at either of the last two fills `error` and caches nothing. The layer names behind
 * LayerMask are read from the project settings through the same path. Both need a current world,
 * whose options and services they use.
 */
#include "platform/engine/scene/Assets.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/engine/io/Log.h"
#include "platform/engine/object/LayerMask.h"
#include "platform/json/JsonText.h"

namespace Engine {

std::filesystem::path Assets::Resolve(std::string_view assetPath) {
    std::string_view p = assetPath;
    // Only one leading "Assets/" is dropped (7 characters), and its case counts.
    if (p.starts_with("Assets/")) p.remove_prefix(7);
    return World::Current().options().assetRoot / std::filesystem::path(std::string(p));
}

bool Assets::Exists(std::string_view assetPath) {
    std::error_code ec;
    // With an error code, a failing file system query gives false instead of throwing.
    return std::filesystem::is_regular_file(Resolve(assetPath), ec);
}

bool Assets::ReadText(std::string_view assetPath, std::string& out, std::string& error) {
    const auto file = Resolve(assetPath);
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // Binary, so that line ends arrive unchanged on Windows and the text matches the size taken
    // above.
    std::ifstream in(file, std::ios::binary);
    // `ec` is set when the file has no size to report, the stream fails when it cannot be opened;
    // both give the same message.
    if (ec || !in) {
        error = std::string(assetPath) + ": file not found (" + file.string() + ")";
        return false;
    }
    // Tested before reading, so that an oversized file is not pulled into memory. A file of
    // exactly 67108864 bytes still passes.
    if (size > kMaxAssetBytes) {
        error = Text::Format("{0}: the file is {1} bytes, more than an asset may be ({2})", assetPath,
                             static_cast<uint64_t>(size), static_cast<uint64_t>(kMaxAssetBytes));
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool Assets::ParseJson(std::string_view assetPath, std::string_view text, nlohmann::ordered_json& out,
                       std::string& error) {
    std::string reason;
    // The size limit is passed here too, since text can be handed to ParseJson without having gone
    // through ReadText.
    if (Json::Read(text, out, reason, {kMaxAssetBytes, kMaxAssetDepth})) return true;
    error = std::string(assetPath) + ": not valid JSON (" + reason + ")";
    return false;
}

std::shared_ptr<const nlohmann::ordered_json> Assets::ReadJson(std::string_view assetPath,
                                                               std::string& error) {
    auto& cache = World::Current().Service<AssetCache>().json;
    // The key is the path as written: "Assets/x" and "x" name one file but are parsed and kept
    // separately.
    if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
    std::string text;
    if (!ReadText(assetPath, text, error)) return nullptr;
    nlohmann::ordered_json parsed;
    if (!ParseJson(assetPath, text, parsed, error)) return nullptr;
    auto shared = std::make_shared<const nlohmann::ordered_json>(std::move(parsed));
    // The cache and its callers share one read-only tree. A file changed on disk later is not read
    // again under this path, while a path that failed is tried anew.
    cache.emplace(std::string(assetPath), shared);
    return shared;
}

// ===================================================================================================
// [SECTION] layers
// ===================================================================================================

namespace {

constexpr const char* kLayerSettings = "ProjectSettings/Layers.json";

// The layer names of the project settings over the built-in ones; every problem into `errors`.
void ReadLayerNames(std::string (&names)[32], std::vector<std::string>& errors) {
    // Layer 3 and those from 6 up start without a name. The settings below may rename any layer,
    // these included.
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    // Having no settings file is not a problem: the built-in names then stand alone.
    if (!Assets::Exists(kLayerSettings)) return;
    std::string error;
    auto json = Assets::ReadJson(kLayerSettings, error);
    if (!json) return errors.push_back(error);
    // A root that is not an object counts as one without "layers", so both end in the same
    // message.
    auto it = json->is_object() ? json->find("layers") : json->end();
    if (it == json->end() || !it->is_object())
        return errors.push_back(std::string(kLayerSettings) +
                                ": expected { \"layers\": { \"8\": \"Name\", ... } }");
    for (auto& [key, value] : it->items()) {
        int index = -1;
        // The whole key has to be a number: for "8a" from_chars stops at the "a", and `end` falls
        // short of the key's end. "08" is accepted as 8.
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
        if (ec != std::errc() || end != key.data() + key.size() || index < 0 || index > 31 ||
            !value.is_string()) {
            errors.push_back(Text::Format("{0}: layer '{1}' must be a number 0..31 with a name.",
                                          kLayerSettings, Json::Printable(key)));
            // A bad entry is reported and passed over; the others still apply.
            continue;
        }
        // When two keys mean the same layer, such as "8" and "08", the later one in the file wins.
        names[index] = value.get<std::string>();
    }
}

class LayerNames : public WorldService {
public:
    // Problems are logged and do not stop the service from being made: it keeps the built-in names
    // and every valid entry.
    explicit LayerNames(World&) {
        std::vector<std::string> errors;
        ReadLayerNames(names, errors);
        for (auto& e : errors) Log::Error("{0}", e);
    }
    std::string names[32];
};

}  // namespace

// The lowest index wins when two layers share a name. Unnamed layers are skipped, so an empty
// `name` gives -1 rather than the first free layer.
int LayerMask::NameToLayer(std::string_view name) {
    auto& l = World::Current().Service<LayerNames>();
    for (int i = 0; i < 32; ++i)
        if (!l.names[i].empty() && l.names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return "";
    return World::Current().Service<LayerNames>().names[layer];
}

// Reads into an array of its own and returns the problems instead of logging them; the names in
// use stay as they are. Settings already parsed come from the world's cache, not from the disk.
std::vector<std::string> LayerMask::SettingsProblems() {
    std::string names[32];
    std::vector<std::string> errors;
    ReadLayerNames(names, errors);
    return errors;
}

// With the built-in names, "Water" and "UI" give 1 << 4 | 1 << 5 = 48. An unknown name adds no bit
// and is not reported, so a list of unknown names gives 0.
uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // The shift is unsigned because layer 31 uses the top bit.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

}  // namespace Engine
