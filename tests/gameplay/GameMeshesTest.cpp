// The game's shapes in the engine's mesh library: sizes, outward winding, the arrow's tip and the band.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/MeshShapeCheck.h"
#include "gameplay/GameMeshes.h"

using namespace Engine;
using MeshShapeCheck::kPi;
using MeshShapeCheck::ShapeCase;

namespace {

class GameShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(GameShapes, HaveTheDocumentedSizeAndWindOutwards) {
    ASSERT_TRUE(KivGF::GameMeshes::Registered);
    MeshShapeCheck::ExpectShape(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    All, GameShapes,
    ::testing::Values(
        ShapeCase{"Pearl", glm::vec3{1, 1, 1}, true, kPi / 6, 0.05},
        // The full disc less the two faces sunken 0.02 inside their rims (and half the bevel).
        ShapeCase{"Coin", glm::vec3{1, 0.1f, 1}, true,
                  kPi * 0.25 * 0.1 - 2 * (kPi * 0.16 * 0.02 + kPi * (0.43 * 0.43 - 0.16) * 0.01), 0.02},
        // A frustum between a 1 x 0.5 and a 0.76 x 0.32 rectangle, 0.3 apart.
        ShapeCase{"Ingot", glm::vec3{1, 0.3f, 0.5f}, true, 0.3 / 6 * (0.5 + 0.2432 + 4 * 0.88 * 0.41), 1e-4},
        ShapeCase{"Gem", glm::vec3{1, 0.73f, 1}, true, 0, 0}, ShapeCase{"Crystal", std::nullopt, true, 0, 0},
        ShapeCase{"BanknoteBundle", glm::vec3{0.9f, 0.19f, 0.43f}, true, 0.9 * 0.18 * 0.42, 1e-4},
        ShapeCase{"HalfDisc", glm::vec3{0.5f, 0.06f, 1}, true, kPi * 0.125 * 0.06, 0.02},
        ShapeCase{"Arrow", glm::vec3{0.8f, 0.1f, 1}, true, (0.28 * 0.55 + 0.8 * 0.45 / 2) * 0.1, 1e-4}),
    [](const auto& test) { return test.param.name; });

TEST(GameMeshes, ArrowPointsForwardAndTheBundleHasItsBandApart) {
    const Mesh& arrow = *MeshLibrary::Find("Arrow");
    float tipZ = -1;
    for (auto& v : arrow.vertices)
        if (std::abs(v.position.x) < 1e-4f) tipZ = std::max(tipZ, v.position.z);
    EXPECT_FLOAT_EQ(tipZ, 0.5f) << "the tip is on the axis at +z, so LookAt turns it to a target";

    const Mesh& bundle = *MeshLibrary::Find("BanknoteBundle");
    ASSERT_EQ(bundle.subMeshCount(), 2) << "notes, then the paper band";
    for (uint32_t i : bundle.submeshes[1]) EXPECT_LE(std::abs(bundle.vertices[i].position.x), 0.08f + 1e-5f);
}

}  // namespace
