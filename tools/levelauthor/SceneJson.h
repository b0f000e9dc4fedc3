#pragma once
// Pieces of a scene file as the level author writes them: positions to the millimetre, inline
// materials, drawn objects and named nodes (the format is platform/engine/scene/SceneBuild.h's).
#include <cmath>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace Tools::SceneJson {

using Json = nlohmann::ordered_json;

inline double R3(double v) {
    return std::round(v * 1000) / 1000;
}

inline Json Vec(double x, double y, double z) {
    return Json::array({R3(x), R3(y), R3(z)});
}

// An inline material; `specular` < 0 keeps the engine's default.
inline Json Material(const std::string& colour, double specular = -1) {
    Json m = {{"color", colour}};
    if (specular >= 0) m["specular"] = specular;
    return m;
}

inline Json Drawn(const char* mesh, const Json& material, bool shadows = true) {
    return Json::array(
        {Json{{"type", "MeshFilter"}, {"fields", {{"mesh", mesh}}}},
         Json{{"type", "MeshRenderer"},
              {"fields", {{"castShadows", shadows}, {"materials", Json::array({material})}}}}});
}

// `scale` null: none written.
inline Json Node(const std::string& name, const Json& position, const Json& scale,
                 Json components = Json::array()) {
    Json n = {{"name", name}, {"position", position}};
    if (!scale.is_null()) n["scale"] = scale;
    if (!components.empty()) n["components"] = std::move(components);
    return n;
}

inline Json Yawed(Json node, double yaw) {
    node["rotation"] = Vec(0, yaw, 0);
    return node;
}

}  // namespace Tools::SceneJson
