#pragma once
// How a surface looks: colour, an optional texture with its scale and offset, and simple shading
// switches. Renderers share materials: editing one changes every renderer that uses it. A material is
// a settings asset ("Assets/GameMain/Materials/Gold.mat") or written inline in a renderer's list:
//
//   { "color": "#FFC83D", "specular": 0.8 }
//   { "color": "#3C4658", "texture": "Builtin/Stripes", "_MainTex_ST": [1, 6, 0, 0] }
//
// Textures are image files by asset path (PNG, JPEG) or one of the textures made in code:
// "Builtin/White", "Builtin/Stripes", "Builtin/Checker", "Builtin/Dots".
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/render/Color.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

class Material {
public:
    std::string name;
    Color color = Color::White();
    std::string texture;                  // asset path or "Builtin/..."; empty: none
    glm::vec4 mainTextureST{1, 1, 0, 0};  // "_MainTex_ST": texture scale x, y, then offset x, y
    float specular = 0.15f;               // 0..1, strength of the highlight
    bool unlit = false;                   // the colour as it is, no light or shade
    bool transparent = false;             // blended by the colour's alpha, drawn after opaque objects

    // Named properties: "_Color" and "_MainTex_ST" are the fields above; other names are kept as given.
    glm::vec4 GetVector(std::string_view property) const;
    void SetVector(std::string_view property, const glm::vec4& value);
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    bool HasProperty(std::string_view property) const;

    // The material asset at `path`, read once per world and shared; null with a reason when the file is
    // missing or malformed.
    static std::shared_ptr<Material> Load(const std::string& path, std::string& error);

private:
    std::vector<std::pair<std::string, glm::vec4>> _extra;
};

// A material field in an asset: a path to a material asset or an inline object. Renderers share their
// materials (changes for one object go through property blocks), so an inline material read once is
// shared by every instance of its template in one build, as an asset's is by everything.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static constexpr bool kShareable = true;
    static bool Read(const Json& j, std::shared_ptr<Material>& out, LoadContext& ctx, std::string& err);
};

}  // namespace Engine
