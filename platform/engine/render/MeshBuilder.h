#pragma once
// Builds meshes from faces, flat facets and surfaces of revolution. Every triangle is wound outwards:
// smooth triangles by their vertex normals, flat facets away from a point inside the solid.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/render/Mesh.h"

namespace Engine {

class MeshBuilder {
public:
    // A point of a profile turned around the y axis; `normal` is (radial, y) and need not be unit.
    struct ProfilePoint {
        float radius, y;
        glm::vec2 normal;
    };

    explicit MeshBuilder(std::string name);

    // Later triangles go to a new submesh (the first one exists from the start).
    void BeginSubmesh();
    // Vertex colour of what is added next.
    void SetColor(const glm::vec4& color) { _color = color; }
    // Placement of what is added next, in the mesh's space.
    void SetTransform(const glm::mat4& m);

    uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
    // A smooth triangle, turned to face the way its vertex normals point.
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    // Flat facets facing away from `inside`; quads are planar, corners in order around the face.
    void FlatTriangle(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, const glm::vec3& inside);
    void FlatQuad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                  const glm::vec3& inside);
    // The profile turned once around the y axis in `segments` steps; smooth around and along it.
    void Lathe(const std::vector<ProfilePoint>& profile, int segments);

    // Corners of an axis-aligned box, the four at -y first, each four in order around y.
    static std::array<glm::vec3, 8> BoxCorners(const glm::vec3& lo, const glm::vec3& hi);
    // A flat-faced solid between two rectangles (bottom corners 0..3, top 4..7, as BoxCorners gives
    // them); the top may be smaller than the bottom.
    void Solid(const std::array<glm::vec3, 8>& corners, const glm::vec3& inside);
    // A smooth sphere of diameter 1 around the origin.
    void Sphere(int segments, int rings);
    // A flat disc of `radius` at height `y`, facing up (`facing` 1) or down (-1).
    void Cap(float radius, float y, float facing, int segments);

    Mesh Build();

private:
    Mesh _mesh;
    glm::vec4 _color{1.f};
    glm::mat4 _transform{1.f};
    glm::mat3 _normalMatrix{1.f};
};

}  // namespace Engine
