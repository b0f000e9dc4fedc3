// The engine's generic meshes: their sizes, outward winding and normals, names in assets.
#include <gtest/gtest.h>

#include "engine/MeshShapeCheck.h"
#include "platform/engine/render/PrimitiveMesh.h"

using namespace Engine;
using MeshShapeCheck::kPi;
using MeshShapeCheck::ShapeCase;

namespace {

// Checks the built-in meshes by geometry and by name. Each ShapeCase goes through the shared
// ExpectShape, which measures bounds, enclosed volume and triangle facing, while the other tests
// cover name look-up and the direction of the flat shapes. The lists are written by hand, so a new
// shape gets the size check only when a case is added for it.
class PrimitiveShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveShapes, HaveTheDocumentedSizeAndWindOutwards) {
    MeshShapeCheck::ExpectShape(GetParam());
}

// Volumes follow from a diameter of 1. The capsule, for example, is a cylinder of height 1 (π/4)
// plus two half spheres (π/6), about 1.309. Flat facets only approximate curved surfaces, hence
// the looser tolerances than the cube's. Open shapes pass false and zeros, which skips the volume
// check.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveShapes,
    ::testing::Values(ShapeCase{"Cube", glm::vec3{1, 1, 1}, true, 1.0, 1e-6},
                      ShapeCase{"Sphere", glm::vec3{1, 1, 1}, true, kPi / 6, 0.04},
                      ShapeCase{"Cylinder", glm::vec3{1, 2, 1}, true, kPi * 0.25 * 2, 0.02},
                      ShapeCase{"Cone", glm::vec3{1, 1, 1}, true, kPi * 0.25 / 3, 0.02},
                      ShapeCase{"Capsule", glm::vec3{1, 2, 1}, true, kPi * 0.25 + kPi / 6, 0.03},
                      ShapeCase{"Disc", glm::vec3{1, 0, 1}, false, 0, 0},
                      ShapeCase{"Ring", glm::vec3{1, 0.03f, 1}, false, 0, 0},
                      ShapeCase{"Quad", glm::vec3{1, 1, 0}, false, 0, 0},
                      ShapeCase{"Plane", glm::vec3{1, 0, 1}, false, 0, 0}),
    [](const auto& test) { return test.param.name; });

TEST(PrimitiveMesh, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i < static_cast<int>(PrimitiveType::Count); ++i) {
        const auto t = static_cast<PrimitiveType>(i);
        EXPECT_EQ(PrimitiveMesh::FromName(PrimitiveMesh::Name(t)), t);
        // Comparing addresses shows that both ways lead to the same mesh object, not to equal
        // copies.
        EXPECT_EQ(MeshLibrary::Find(PrimitiveMesh::Name(t)), &PrimitiveMesh::Get(t));
    }
    EXPECT_FALSE(PrimitiveMesh::FromName("Teapot"));
    EXPECT_EQ(MeshLibrary::Find("Teapot"), nullptr);
    EXPECT_EQ(MeshLibrary::Find("cube"), nullptr) << "names are case-sensitive, as in assets";
    EXPECT_FALSE(MeshLibrary::Register("Cube", [] { return Mesh{}; })) << "a taken name stays as it is";
}

TEST(PrimitiveMesh, FlatShapesFaceTheDocumentedWay) {
    for (auto [type, facing] : {std::pair{PrimitiveType::Plane, glm::vec3(0, 1, 0)},
                                std::pair{PrimitiveType::Disc, glm::vec3(0, 1, 0)},
                                std::pair{PrimitiveType::Quad, glm::vec3(0, 0, -1)}}) {
        // For unit normals a dot product of 1 means the same direction; a flipped face would give
        // -1.
        for (const MeshVertex& v : PrimitiveMesh::Get(type).vertices)
            EXPECT_NEAR(glm::dot(v.normal, facing), 1.f, 1e-5f) << PrimitiveMesh::Name(type);
    }
}

}  // namespace
