/*
 * Counts triangles over all submeshes and fits the bounds to the vertices.
 */
#include "platform/engine/render/Mesh.h"

#include <limits>

namespace Engine {

size_t Mesh::triangleCount() const {
    size_t n = 0;
    for (auto& s : submeshes) n += s.size() / 3;
    return n;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // The limits start inverted, so the first vertex replaces both.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (auto& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds = Bounds::FromMinMax(lo, hi);
}

}  // namespace Engine
