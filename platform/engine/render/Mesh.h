#pragma once
// Triangle geometry in an object's local space. Each submesh is a list of triangles drawn with one
// material of the renderer (submesh i takes material i). Triangles wind so that the cross product of
// (b - a) and (c - a) points out of the surface.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/render/Bounds.h"

namespace Engine {

struct MeshVertex {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    glm::vec2 uv{0.f};
    glm::vec4 color{1.f};  // multiplies the material colour (baked relief, bands)
};

class Mesh {
public:
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<std::vector<uint32_t>> submeshes;  // three indices per triangle
    Bounds bounds;

    int subMeshCount() const { return static_cast<int>(submeshes.size()); }
    size_t triangleCount() const;
    void RecalculateBounds();
};

}  // namespace Engine
