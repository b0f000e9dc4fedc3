/*
 * Builds a mesh by appending vertices and triangles, with every triangle going to the last
 * submesh. Sphere and Cap are profiles handed to Lathe, and Solid is six flat quads. The current
 * transform and colour are applied as a vertex is added, so changing them leaves earlier vertices
 * alone. Build comes last, as it moves the mesh out of the builder.
 */
#include "platform/engine/render/MeshBuilder.h"

#include <cmath>
#include <utility>

namespace Engine {

MeshBuilder::MeshBuilder(std::string name) {
    _mesh.name = std::move(name);
    // Triangles are added to submeshes.back(), so there must be one from the start.
    _mesh.submeshes.emplace_back();
}

void MeshBuilder::BeginSubmesh() {
    // An empty last submesh is reused, so repeated calls don't shift which material a submesh
    // takes.
    if (!_mesh.submeshes.back().empty()) _mesh.submeshes.emplace_back();
}

void MeshBuilder::SetTransform(const glm::mat4& m) {
    _transform = m;
    // The inverse transpose keeps normals at right angles to the surface under uneven scale: with
    // x doubled, (1, 1, 0) becomes (0.5, 1, 0), which Vertex then normalises. It needs a transform
    // that can be inverted.
    _normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
}

uint32_t MeshBuilder::Vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
    MeshVertex v;
    v.position = glm::vec3(_transform * glm::vec4(position, 1.f));
    const glm::vec3 n = _normalMatrix * normal;
    const float len = glm::length(n);
    // A normal without length can't be normalised, so it becomes straight up.
    v.normal = len > 0 ? n / len : glm::vec3(0, 1, 0);
    v.uv = uv;
    v.color = _color;
    _mesh.vertices.push_back(v);
    return static_cast<uint32_t>(_mesh.vertices.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& va = _mesh.vertices[a];
    const auto& vb = _mesh.vertices[b];
    const auto& vc = _mesh.vertices[c];
    const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // The corner normals decide which side is out, so callers may pass the corners in either
    // order.
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    auto& list = _mesh.submeshes.back();
    list.insert(list.end(), {a, b, c});
}

void MeshBuilder::FlatTriangle(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, const glm::vec3& inside) {
    glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
    // A normal that points towards `inside` is turned round together with the winding. `inside` is
    // in the same space as the corners, before the transform.
    if (glm::dot(n, (p0 + p1 + p2) / 3.f - inside) < 0) {
        std::swap(p1, p2);
        n = -n;
    }
    const uint32_t a = Vertex(p0, n, {0, 0}), b = Vertex(p1, n, {1, 0}), c = Vertex(p2, n, {0.5f, 1});
    auto& list = _mesh.submeshes.back();
    list.insert(list.end(), {a, b, c});
}

void MeshBuilder::FlatQuad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                           const glm::vec3& inside) {
    glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
    // Flipping the normal is enough here, since Triangle sets the winding from it. The corners
    // must go round the edge in order, as the quad is split along p0 to p2.
    if (glm::dot(n, (p0 + p1 + p2 + p3) / 4.f - inside) < 0) n = -n;
    const uint32_t a = Vertex(p0, n, {0, 0}), b = Vertex(p1, n, {1, 0}), c = Vertex(p2, n, {1, 1}),
                   d = Vertex(p3, n, {0, 1});
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void MeshBuilder::Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    const int n = static_cast<int>(profile.size());
    // Too few points or segments make no surface, and a single point would divide by zero in the
    // texture coordinate below.
    if (n < 2 || segments < 3) return;
    const uint32_t first = static_cast<uint32_t>(_mesh.vertices.size());
    // One more column than segments: the seam is doubled so texture coordinates wrap cleanly.
    for (int s = 0; s <= segments; ++s) {
        const float a = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
        const float c = std::cos(a), sn = std::sin(a);
        for (int i = 0; i < n; ++i) {
            const auto& p = profile[i];
            Vertex({p.radius * c, p.y, p.radius * sn}, {p.normal.x * c, p.normal.y, p.normal.x * sn},
                   {static_cast<float>(s) / segments, static_cast<float>(i) / (n - 1)});
        }
    }
    for (int s = 0; s < segments; ++s) {
        for (int i = 0; i + 1 < n; ++i) {
            // Vertices lie column by column, n to a column: with n 3, first 0, s 1 and i 1, a is 4
            // and b is 7.
            const uint32_t a = first + s * n + i, b = first + (s + 1) * n + i;
            // Where the radius is 0 the ring shrinks to a point, and the triangle with its edge
            // there would have no area, so it is left out.
            if (profile[i].radius > 0) Triangle(a, b, b + 1);
            if (profile[i + 1].radius > 0) Triangle(a, b + 1, a + 1);
        }
    }
}

Mesh MeshBuilder::Build() {
    // Drops the submesh left by a BeginSubmesh with nothing after it; the first one stays even
    // when empty.
    if (_mesh.submeshes.size() > 1 && _mesh.submeshes.back().empty()) _mesh.submeshes.pop_back();
    _mesh.RecalculateBounds();
    return std::move(_mesh);
}

// Corners 0 to 3 go round the bottom and 4 to 7 round the top, with i + 4 above i, the order Solid
// relies on.
std::array<glm::vec3, 8> MeshBuilder::BoxCorners(const glm::vec3& lo, const glm::vec3& hi) {
    return {glm::vec3{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
            glm::vec3{lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
}

void MeshBuilder::Solid(const std::array<glm::vec3, 8>& c, const glm::vec3& inside) {
    FlatQuad(c[0], c[1], c[2], c[3], inside);
    FlatQuad(c[4], c[5], c[6], c[7], inside);
    for (int i = 0; i < 4; ++i) {
        // Wraps round for the last side: i 3 gives corners 3, 0, 4 and 7.
        const int j = (i + 1) % 4;
        FlatQuad(c[i], c[j], c[4 + j], c[4 + i], inside);
    }
}

void MeshBuilder::Sphere(int segments, int rings) {
    constexpr float kPi = 3.14159265f;
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= rings; ++k) {
        const float phi = -kPi / 2 + kPi * static_cast<float>(k) / rings;
        // The poles are exactly 0, because a rounded cosine could miss it and Lathe would then add
        // slivers there.
        const float r = (k == 0 || k == rings) ? 0.f : 0.5f * std::cos(phi);
        profile.push_back({r, 0.5f * std::sin(phi), {std::cos(phi), std::sin(phi)}});
    }
    Lathe(profile, segments);
}

void MeshBuilder::Cap(float radius, float y, float facing, int segments) {
    // The centre has radius 0, so each segment gets one triangle. A positive `facing` turns the
    // disc up, a negative one down.
    Lathe({{0, y, {0, facing}}, {radius, y, {0, facing}}}, segments);
}

}  // namespace Engine
