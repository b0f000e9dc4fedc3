// Local and world placement, reparenting, look rotations and Euler angles.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

using namespace Engine;

namespace {

// Checks how local and world placement stay consistent as parents move, turn, scale and change,
// and how rotations convert to and from directions and Euler angles. The Transform tests build
// small hierarchies in a fresh World, set one side of a placement and read the other. The
// RotationMath tests need no world, as they call pure functions. Vectors are compared through
// ExpectNear, axis by axis within a tolerance, because the results pass through rounding float
// arithmetic.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

class TransformTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(TransformTest, ChildFollowsParentPositionRotationAndScale) {
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", &p->transform());
    Transform& pt = p->transform();
    Transform& ct = c->transform();
    // The child is placed before the parent changes, so the reads below must reflect later moves
    // of the parent.
    ct.SetLocalPosition({1, 0, 0});
    pt.SetPosition({10, 0, 0});
    pt.SetEulerAngles({0, 90, 0});  // +x turns to -z
    pt.SetLocalScale({2, 2, 2});
    // Scale comes first, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), turns to
    // (0, 0, -2) and shifts to (10, 0, -2).
    ExpectNear(ct.position(), {10, 0, -2});
    ExpectNear(ct.forward(), {1, 0, 0});
    ExpectNear(ct.lossyScale(), {2, 2, 2});
    ExpectNear(pt.InverseTransformPoint(ct.position()), {1, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValuesAsAsked) {
    auto* p = GameObject::Create("P");
    p->transform().SetPosition({5, 0, 0});
    p->transform().SetLocalScale({2, 2, 2});
    auto* a = GameObject::Create("A");
    a->transform().SetPosition({1, 2, 3});
    a->transform().SetParent(&p->transform(), true);
    ExpectNear(a->transform().position(), {1, 2, 3});
    // The kept world position is taken back through the parent: (1 - 5) / 2 = -2, 2 / 2 = 1 and 3
    // / 2 = 1.5.
    ExpectNear(a->transform().localPosition(), {-2, 1, 1.5f});
    ExpectNear(a->transform().lossyScale(), {1, 1, 1});

    auto* b = GameObject::Create("B");
    b->transform().SetPosition({1, 2, 3});
    b->transform().SetParent(&p->transform(), false);
    ExpectNear(b->transform().localPosition(), {1, 2, 3});
    // Here the local values are kept, so the object jumps: 5 + 2 * 1 = 7, 2 * 2 = 4 and 2 * 3 = 6.
    ExpectNear(b->transform().position(), {7, 4, 6});

    // Without the second argument the world placement is kept.
    b->transform().SetParent(nullptr);
    ExpectNear(b->transform().position(), {7, 4, 6});
    EXPECT_EQ(b->transform().parent(), nullptr);
    EXPECT_EQ(p->transform().childCount(), 1);
}

// World placements set under a moving, turned, scaled parent land where asked, each time the parent
// has moved.
TEST_F(TransformTest, WorldPlacementUnderAParentFollowsTheParentsEveryMove) {
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", &p->transform());
    Transform& pt = p->transform();
    Transform& ct = c->transform();
    const glm::quat turn = Rotation::Euler({0, 45, 0});
    for (const glm::vec3& at : {glm::vec3(5, 0, 0), glm::vec3(-3, 2, 1), glm::vec3(0, 0, 7)}) {
        pt.SetPosition(at);
        // Turn and scale build up over the passes, 30, 60, 90 degrees and 1.5, 2.25, 3.375, so a
        // parent placement remembered from an earlier pass would give a wrong answer.
        pt.Rotate({0, 30, 0});
        pt.SetLocalScale(pt.localScale() * 1.5f);
        ct.SetPositionAndRotation({1, 2, 3}, turn);
        ExpectNear(ct.position(), {1, 2, 3});
        EXPECT_LT(Rotation::Angle(ct.rotation(), turn), 0.01f);
        ExpectNear(pt.InverseTransformPoint({1, 2, 3}), ct.localPosition());
        ct.SetPosition(at + glm::vec3(0, 1, 0));
        ExpectNear(ct.position(), at + glm::vec3(0, 1, 0));
    }
}

TEST_F(TransformTest, ParentingUnderInactiveObjectDisablesAndRefusesCycles) {
    auto* p = GameObject::Create("P");
    p->SetActive(false);
    auto* c = GameObject::Create("C");
    c->transform().SetParent(&p->transform());
    EXPECT_FALSE(c->activeInHierarchy());
    p->transform().SetParent(&c->transform());  // refused: it would be its own ancestor
    // Had the cycle been accepted, a walk up the parents would never reach a root.
    EXPECT_EQ(p->transform().parent(), nullptr);
}

TEST_F(TransformTest, SiblingOrderAndPaths) {
    auto* root = GameObject::Create("Bridge");
    for (const char* n : {"A", "B", "C"}) GameObject::Create(n, &root->transform());
    Transform* c = root->transform().Find("C");
    c->SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0), c);
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    // Moving C to the front shifts the others back without reordering them: C, A, B.
    EXPECT_EQ(root->transform().GetChild(2)->gameObject().name(), "B");
    EXPECT_EQ(c->Path(), "Bridge/C");
    EXPECT_EQ(root->transform().Find("Nope"), nullptr);
}

TEST(RotationMath, LookRotationTurnsForwardAndKeepsUp) {
    struct Case {
        glm::vec3 forward;
    } cases[] = {{{1, 0, 0}}, {{0, 0, -1}}, {{1, 1, 1}}, {{0, 1, 0}}, {{0, -1, 0.001f}}};
    // The last two directions run along or almost along the vertical, where the usual up axis
    // gives no usable sideways direction; the result must still be a proper rotation.
    for (auto& c : cases) {
        glm::quat q = Rotation::LookRotation(c.forward);
        ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(c.forward));
        const glm::vec3 up = q * glm::vec3(0, 1, 0);
        EXPECT_NEAR(glm::dot(up, glm::normalize(c.forward)), 0, 1e-4);
    }
}

TEST(RotationMath, EulerAnglesRoundTrip) {
    // Pitches stay clear of 90 degrees, where turns about y and z merge and the angles are no
    // longer unique. 350 and 270 must come back as they are, not as -10 and -90.
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 270, 5}};
    for (auto& e : cases) {
        glm::quat q = Rotation::Euler(e);
        glm::quat back = Rotation::Euler(Rotation::ToEuler(q));
        EXPECT_LT(Rotation::Angle(q, back), 0.01f);
        ExpectNear(Rotation::ToEuler(q), e, 0.01f);
    }
    // z, then x, then y: a point on +z pitched down 90 then turned 90 about y ends on -y.
    ExpectNear(Rotation::Euler({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
}

}  // namespace
