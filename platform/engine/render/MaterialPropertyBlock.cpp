/*
 * Keeps one renderer's override values in a list searched by name, with colours stored as vectors.
 * Setting a name again replaces its value.
 */
#include "platform/engine/render/MaterialPropertyBlock.h"

namespace Engine {

void MaterialPropertyBlock::SetVector(std::string_view property, const glm::vec4& value) {
    for (auto& [n, v] : _vectors)
        if (n == property) return void(v = value);
    _vectors.emplace_back(std::string(property), value);
}

void MaterialPropertyBlock::SetColor(std::string_view property, const Color& value) {
    SetVector(property, {value.r, value.g, value.b, value.a});
}

// The pointer leads into the list, so adding a property or clearing the block can invalidate it.
// Null tells an unset property from one set to zero.
const glm::vec4* MaterialPropertyBlock::FindVector(std::string_view property) const {
    for (auto& [n, v] : _vectors)
        if (n == property) return &v;
    return nullptr;
}

glm::vec4 MaterialPropertyBlock::GetVector(std::string_view property) const {
    const glm::vec4* v = FindVector(property);
    return v ? *v : glm::vec4(0.f);
}

Color MaterialPropertyBlock::GetColor(std::string_view property) const {
    const glm::vec4 v = GetVector(property);
    return {v.x, v.y, v.z, v.w};
}

}  // namespace Engine
