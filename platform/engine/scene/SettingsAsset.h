#pragma once
// Settings assets: JSON files whose members are the fields of a registered struct (see RegisterStruct),
// made by designers and read-only at run time. A component refers to one by path:
//
//   struct CameraSettingSo { float Distance = 10; };
//   RegisterStruct<CameraSettingSo>().Field("Distance", &CameraSettingSo::Distance);
//   class CameraSetting : public Component { public: AssetRef<CameraSettingSo> Setting; };
//   ... .Field("Setting", &CameraSetting::Setting)      // "Setting": "Assets/GameMain/Settings/Camera.asset"
//
// Fields the file leaves out keep the struct's defaults. Each file is read once per world.
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/engine/World.h"
#include "platform/engine/scene/Assets.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string path, std::shared_ptr<const T> value)
        : _path(std::move(path)), _value(std::move(value)) {}
    const T* Get() const { return _value.get(); }
    const T* operator->() const { return _value.get(); }
    const T& operator*() const { return *_value; }
    explicit operator bool() const { return static_cast<bool>(_value); }
    const std::string& path() const { return _path; }

private:
    std::string _path;
    std::shared_ptr<const T> _value;
};

class SettingsAssetCache : public WorldService {
public:
    explicit SettingsAssetCache(World&) {}
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> loaded;
};

// Reads the settings asset at `path` into a T; null with a reason when the file is missing, is not JSON
// or has a field T does not know or of the wrong type.
template <class T>
std::shared_ptr<const T> LoadSettingsAsset(const std::string& path, std::string& error) {
    auto& cache = World::Current().Service<SettingsAssetCache>().loaded;
    const auto key = std::make_pair(std::type_index(typeid(T)), path);
    if (auto it = cache.find(key); it != cache.end()) return std::static_pointer_cast<const T>(it->second);
    auto json = Assets::ReadJson(path, error);
    if (!json) return nullptr;
    auto value = std::make_shared<T>();
    LoadContext ctx;
    ctx.file = path;
    std::string err;
    if (!ReadField(*json, *value, ctx, err)) {
        error = path + ": " + err;
        return nullptr;
    }
    cache.emplace(key, value);
    return value;
}

template <class T>
struct FieldCodec<AssetRef<T>> {
    static constexpr bool kShareable = true;  // the asset is read once per world and shared
    static bool Read(const Json& j, AssetRef<T>& out, LoadContext&, std::string& err) {
        if (j.is_null()) {
            out = {};
            return true;
        }
        if (!j.is_string()) {
            err = "expected the path of a settings asset";
            return false;
        }
        const std::string path = j.get<std::string>();
        auto value = LoadSettingsAsset<T>(path, err);
        if (!value) return false;
        out = AssetRef<T>(path, std::move(value));
        return true;
    }
};

}  // namespace Engine
