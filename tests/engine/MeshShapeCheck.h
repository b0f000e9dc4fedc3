#pragma once
// Checks of a mesh against its documented size and volume: outward winding, normals, valid indices.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshLibrary.h"

namespace MeshShapeCheck {

// Volume enclosed by the triangles of a submesh, positive when they wind outwards.
inline double SignedVolume(const Engine::Mesh& m, int submesh) {
    double v = 0;
    const auto& idx = m.submeshes[submesh];
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::dvec3 a = m.vertices[idx[i]].position, b = m.vertices[idx[i + 1]].position,
                         c = m.vertices[idx[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

struct ShapeCase {
    std::string name;
    std::optional<glm::vec3> size;  // of the bounds, when documented exactly
    bool closed;                    // submesh 0 encloses a volume
    double volume;                  // of submesh 0 when known, else 0: only positive
    double tolerance;               // relative, of the volume
};

inline void ExpectShape(const ShapeCase& c) {
    const Engine::Mesh* found = Engine::MeshLibrary::Find(c.name);
    ASSERT_NE(found, nullptr) << c.name << " is registered";
    const Engine::Mesh& m = *found;
    ASSERT_FALSE(m.vertices.empty());
    const glm::vec3 size = m.bounds.size();
    if (c.size) {
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(size[axis], (*c.size)[axis], 0.02f) << "axis " << axis;
    }
    if (c.closed) {
        const double v = SignedVolume(m, 0);
        EXPECT_GT(v, 0) << "triangles wind outwards";
        if (c.volume > 0) {
            EXPECT_NEAR(v, c.volume, c.volume * c.tolerance);
        }
    }
    // Every triangle faces the way its vertex normals point, and indexes existing vertices.
    for (const auto& sub : m.submeshes) {
        ASSERT_EQ(sub.size() % 3, 0u);
        for (size_t i = 0; i < sub.size(); i += 3) {
            ASSERT_LT(std::max({sub[i], sub[i + 1], sub[i + 2]}), m.vertices.size());
            const auto &a = m.vertices[sub[i]], &b = m.vertices[sub[i + 1]], &cc = m.vertices[sub[i + 2]];
            const glm::vec3 face = glm::cross(b.position - a.position, cc.position - a.position);
            if (glm::length(face) < 1e-7f) continue;
            EXPECT_GT(glm::dot(face, a.normal + b.normal + cc.normal), 0) << "triangle " << i / 3;
        }
    }
}

constexpr double kPi = 3.14159265358979;

}  // namespace MeshShapeCheck
