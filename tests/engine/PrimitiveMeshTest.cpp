// The built-in meshes: their sizes, outward winding and normals, names in assets.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/engine/PrimitiveMesh.h"

using namespace Engine;

namespace {

// Volume enclosed by the triangles of a submesh, positive when they wind outwards.
double SignedVolume(const Mesh& m, int submesh) {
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
    PrimitiveType type;
    std::optional<glm::vec3> size;  // of the bounds, when documented exactly
    bool closed;                    // submesh 0 encloses a volume
    double volume;                  // of submesh 0 when known, else 0: only positive
    double tolerance;               // relative, of the volume
};

class PrimitiveShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveShapes, HaveTheDocumentedSizeAndWindOutwards) {
    const ShapeCase& c = GetParam();
    const Mesh& m = PrimitiveMesh::Get(c.type);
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

INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveShapes,
    ::testing::Values(
        ShapeCase{PrimitiveType::Cube, glm::vec3{1, 1, 1}, true, 1.0, 1e-6},
        ShapeCase{PrimitiveType::Sphere, glm::vec3{1, 1, 1}, true, kPi / 6, 0.04},
        ShapeCase{PrimitiveType::Pearl, glm::vec3{1, 1, 1}, true, kPi / 6, 0.05},
        ShapeCase{PrimitiveType::Cylinder, glm::vec3{1, 2, 1}, true, kPi * 0.25 * 2, 0.02},
        ShapeCase{PrimitiveType::Cone, glm::vec3{1, 1, 1}, true, kPi * 0.25 / 3, 0.02},
        ShapeCase{PrimitiveType::Capsule, glm::vec3{1, 2, 1}, true, kPi * 0.25 + kPi / 6, 0.03},
        ShapeCase{PrimitiveType::Disc, glm::vec3{1, 0, 1}, false, 0, 0},
        ShapeCase{PrimitiveType::Ring, glm::vec3{1, 0.03f, 1}, false, 0, 0},
        ShapeCase{PrimitiveType::Quad, glm::vec3{1, 1, 0}, false, 0, 0},
        ShapeCase{PrimitiveType::Plane, glm::vec3{1, 0, 1}, false, 0, 0},
        // The full disc less the two faces sunken 0.02 inside their rims (and half the bevel).
        ShapeCase{PrimitiveType::Coin, glm::vec3{1, 0.1f, 1}, true,
                  kPi * 0.25 * 0.1 - 2 * (kPi * 0.16 * 0.02 + kPi * (0.43 * 0.43 - 0.16) * 0.01), 0.02},
        // A frustum between a 1 x 0.5 and a 0.76 x 0.32 rectangle, 0.3 apart.
        ShapeCase{PrimitiveType::Ingot, glm::vec3{1, 0.3f, 0.5f}, true,
                  0.3 / 6 * (0.5 + 0.2432 + 4 * 0.88 * 0.41), 1e-4},
        ShapeCase{PrimitiveType::Gem, glm::vec3{1, 0.73f, 1}, true, 0, 0},
        ShapeCase{PrimitiveType::Crystal, std::nullopt, true, 0, 0},
        ShapeCase{PrimitiveType::BanknoteBundle, glm::vec3{0.9f, 0.19f, 0.43f}, true, 0.9 * 0.18 * 0.42,
                  1e-4},
        ShapeCase{PrimitiveType::Arrow, glm::vec3{0.8f, 0.1f, 1}, true, (0.28 * 0.55 + 0.8 * 0.45 / 2) * 0.1,
                  1e-4}),
    [](const auto& info) { return std::string(PrimitiveMesh::Name(info.param.type)); });

TEST(PrimitiveMesh, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i < static_cast<int>(PrimitiveType::Count); ++i) {
        const auto t = static_cast<PrimitiveType>(i);
        EXPECT_EQ(PrimitiveMesh::FromName(PrimitiveMesh::Name(t)), t);
    }
    EXPECT_FALSE(PrimitiveMesh::FromName("Teapot"));
    EXPECT_FALSE(PrimitiveMesh::FromName("cube")) << "names are case-sensitive, as in assets";
}

TEST(PrimitiveMesh, FlatShapesFaceTheDocumentedWay) {
    for (auto [type, facing] : {std::pair{PrimitiveType::Plane, glm::vec3(0, 1, 0)},
                                std::pair{PrimitiveType::Disc, glm::vec3(0, 1, 0)},
                                std::pair{PrimitiveType::Quad, glm::vec3(0, 0, -1)}}) {
        for (const MeshVertex& v : PrimitiveMesh::Get(type).vertices)
            EXPECT_NEAR(glm::dot(v.normal, facing), 1.f, 1e-5f) << PrimitiveMesh::Name(type);
    }
}

TEST(PrimitiveMesh, ArrowPointsForwardAndTheBundleHasItsBandApart) {
    const Mesh& arrow = PrimitiveMesh::Get(PrimitiveType::Arrow);
    float tipZ = -1;
    for (auto& v : arrow.vertices)
        if (std::abs(v.position.x) < 1e-4f) tipZ = std::max(tipZ, v.position.z);
    EXPECT_FLOAT_EQ(tipZ, 0.5f) << "the tip is on the axis at +z, so LookAt turns it to a target";

    const Mesh& bundle = PrimitiveMesh::Get(PrimitiveType::BanknoteBundle);
    ASSERT_EQ(bundle.subMeshCount(), 2) << "notes, then the paper band";
    for (uint32_t i : bundle.submeshes[1]) EXPECT_LE(std::abs(bundle.vertices[i].position.x), 0.08f + 1e-5f);
}

}  // namespace
