/*
 * Reads materials from JSON, shares those loaded by path, and gives access to their values by
 * property name. In an asset field, a path leads through Load to the shared material in the
 * world's cache, while an object becomes a new material that never enters the cache. Colour access
 * is built on vector access, so both see the same values.
 */
#include "platform/engine/render/Material.h"

#include <filesystem>
#include <map>

#include "platform/engine/World.h"
#include "platform/engine/scene/Assets.h"

namespace Engine {

namespace {

// The constant is there to run the registration during static initialisation.
const bool kMaterialFields = [] {
    RegisterStruct<Material>()
        .Field("name", &Material::name)
        .Field("color", &Material::color)
        .Field("texture", &Material::texture)
        .Field("_MainTex_ST", &Material::mainTextureST)
        .Field("specular", &Material::specular)
        .Field("unlit", &Material::unlit)
        .Field("transparent", &Material::transparent);
    return true;
}();

class MaterialCache : public WorldService {
public:
    explicit MaterialCache(World&) {}
    // Keyed by path. The shared pointers keep a loaded material alive even when no renderer holds
    // it.
    std::map<std::string, std::shared_ptr<Material>, std::less<>> loaded;
};

glm::vec4 ToVector(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

glm::vec4 Material::GetVector(std::string_view property) const {
    if (property == "_MainTex_ST") return mainTextureST;
    if (property == "_Color") return ToVector(color);
    for (auto& [n, v] : _extra)
        if (n == property) return v;
    // An unknown name reads the same as one set to zero; HasProperty tells them apart.
    return glm::vec4(0.f);
}

void Material::SetVector(std::string_view property, const glm::vec4& value) {
    if (property == "_MainTex_ST") {
        mainTextureST = value;
    } else if (property == "_Color") {
        color = {value.x, value.y, value.z, value.w};
    } else {
        // A name is added only when the search misses, so each occurs once in the list.
        for (auto& [n, v] : _extra)
            if (n == property) return void(v = value);
        _extra.emplace_back(std::string(property), value);
    }
}

Color Material::GetColor(std::string_view property) const {
    const glm::vec4 v = GetVector(property);
    return {v.x, v.y, v.z, v.w};
}

void Material::SetColor(std::string_view property, const Color& value) {
    SetVector(property, ToVector(value));
}

bool Material::HasProperty(std::string_view property) const {
    if (property == "_MainTex_ST" || property == "_Color") return true;
    for (auto& [n, v] : _extra)
        if (n == property) return true;
    return false;
}

std::shared_ptr<Material> Material::Load(const std::string& path, std::string& error) {
    auto& cache = World::Current().Service<MaterialCache>().loaded;
    // A hit is the very object others hold, including changes made to it since it was read.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto json = Assets::ReadJson(path, error);
    if (!json) return nullptr;
    auto m = std::make_shared<Material>();
    // Set before the fields are read, so a name in the JSON can replace it: "Materials/Gold.mat"
    // starts out as "Gold".
    m->name = std::filesystem::path(path).stem().string();
    LoadContext ctx;
    ctx.file = path;
    std::string err;
    if (!ReadField(*json, *m, ctx, err)) {
        error = path + ": " + err;
        return nullptr;
    }
    // Reached only after a full read, so a failed path isn't remembered and the next call tries
    // the file again.
    cache.emplace(path, m);
    return m;
}

bool FieldCodec<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& out,
                                                 LoadContext& ctx, std::string& err) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (j.is_string()) {
        // A failed load leaves `out` null, whereas a failed inline object below leaves it as it
        // was.
        out = Material::Load(j.get<std::string>(), err);
        return out != nullptr;
    }
    if (!j.is_object()) {
        err = "expected the path of a material or a material object, got " + detail::Describe(j);
        return false;
    }
    auto m = std::make_shared<Material>();
    if (!ReadField(j, *m, ctx, err)) return false;
    out = std::move(m);
    return true;
}

}  // namespace Engine
