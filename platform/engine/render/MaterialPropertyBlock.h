#pragma once
// Values that override a material's properties for one renderer only, so many objects share one
// material (and one draw call) while each shows its own colour or texture offset. Known to the
// renderer: "_Color" and "_MainTex_ST".
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/render/Color.h"

namespace Engine {

class MaterialPropertyBlock {
public:
    void SetVector(std::string_view property, const glm::vec4& value);
    void SetColor(std::string_view property, const Color& value);
    // The value set, or zero when the block has none under that name.
    glm::vec4 GetVector(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    // The value set, or null.
    const glm::vec4* FindVector(std::string_view property) const;
    bool isEmpty() const { return _vectors.empty(); }
    void Clear() { _vectors.clear(); }

private:
    std::vector<std::pair<std::string, glm::vec4>> _vectors;
};

}  // namespace Engine
