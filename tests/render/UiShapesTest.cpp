// The shapes of filled and sliced images: which part of the rectangle a fill covers, for each method,
// origin and direction.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/render/UiShapes.h"

using Engine::Image;
using Render::UiShapes;

namespace {

double Area(const std::vector<UiShapes::Vertex>& t) {
    double a = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const glm::vec2 u = t[i + 1].at - t[i].at, v = t[i + 2].at - t[i].at;
        a += std::abs(u.x * v.y - u.y * v.x) * 0.5;
    }
    return a;
}

bool Covers(const std::vector<UiShapes::Vertex>& t, glm::vec2 p) {
    auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const float d1 = side(t[i].at, t[i + 1].at, p), d2 = side(t[i + 1].at, t[i + 2].at, p),
                    d3 = side(t[i + 2].at, t[i].at, p);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    double area;
    std::optional<glm::vec2> inside, outside;  // a point the fill covers, one it leaves
};

// The case's name stands for it in test listings.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class Fills : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fills, CoverTheShareTheyShouldFromTheirOrigin) {
    const FillCase& c = GetParam();
    std::vector<UiShapes::Vertex> t;
    UiShapes::Filled(c.method, c.origin, c.clockwise, c.amount, t);
    EXPECT_NEAR(Area(t), c.area, 1e-4);
    if (c.inside) {
        EXPECT_TRUE(Covers(t, *c.inside));
    }
    if (c.outside) {
        EXPECT_FALSE(Covers(t, *c.outside));
    }
    for (auto& v : t) {
        EXPECT_EQ(v.at, v.uv) << "the sprite is cut, not squeezed";
        EXPECT_TRUE(v.at.x >= -1e-5f && v.at.x <= 1 + 1e-5f && v.at.y >= -1e-5f && v.at.y <= 1 + 1e-5f);
    }
}

using M = Image::FillMethod;
std::optional<glm::vec2> P(float x, float y) {
    return glm::vec2(x, y);
}
INSTANTIATE_TEST_SUITE_P(
    All, Fills,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", M::Horizontal, 0, true, 0.5f, 0.5, P(0.25f, 0.5f), P(0.75f, 0.5f)},
        FillCase{"HorizontalFromRight", M::Horizontal, 1, true, 0.3f, 0.3, P(0.9f, 0.5f), P(0.5f, 0.5f)},
        FillCase{"VerticalFromBottom", M::Vertical, 0, true, 0.25f, 0.25, P(0.5f, 0.1f), P(0.5f, 0.5f)},
        FillCase{"VerticalFromTop", M::Vertical, 1, true, 0.5f, 0.5, P(0.5f, 0.9f), P(0.5f, 0.1f)},
        // A quarter turn from the bottom: clockwise goes left, the other way right.
        FillCase{"Radial360Clockwise", M::Radial360, 0, true, 0.25f, 0.25, P(0.2f, 0.2f), P(0.8f, 0.2f)},
        FillCase{"Radial360Anticlockwise", M::Radial360, 0, false, 0.25f, 0.25, P(0.8f, 0.2f), P(0.2f, 0.2f)},
        FillCase{"Radial360FromTopHalf", M::Radial360, 2, true, 0.5f, 0.5, P(0.8f, 0.5f), P(0.2f, 0.5f)},
        FillCase{"Radial360Full", M::Radial360, 3, true, 1.f, 1.0, P(0.01f, 0.99f), std::nullopt},
        // From the lower left corner, clockwise from straight up: the upper left half first.
        FillCase{"Radial90", M::Radial90, 0, true, 0.5f, 0.5, P(0.2f, 0.8f), P(0.8f, 0.2f)},
        FillCase{"Radial90FromUpperRight", M::Radial90, 2, false, 0.5f, 0.5, P(0.2f, 0.8f), P(0.8f, 0.2f)},
        // Around the middle of the bottom edge, clockwise from the left.
        FillCase{"Radial180", M::Radial180, 0, true, 0.5f, 0.5, P(0.25f, 0.5f), P(0.75f, 0.5f)},
        FillCase{"Empty", M::Radial360, 0, true, 0.f, 0.0, std::nullopt, P(0.5f, 0.5f)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(UiShapes, SlicedCornersKeepTheirSizeAndTheWholeRectangleIsCovered) {
    std::vector<UiShapes::Vertex> t;
    UiShapes::Sliced({0.1f, 0.25f}, {0.375f, 0.375f}, t);
    EXPECT_EQ(t.size(), 9u * 6);
    EXPECT_NEAR(Area(t), 1.0, 1e-5);
    // The lower left patch spans 0.1 x 0.25 of the rectangle and 0.375 of the sprite on each axis.
    EXPECT_EQ(t[0].at, glm::vec2(0, 0));
    EXPECT_EQ(t[2].at, glm::vec2(0.1f, 0.25f));
    EXPECT_EQ(t[2].uv, glm::vec2(0.375f, 0.375f));

    t.clear();
    UiShapes::Sliced({0.8f, 0.5f}, {0.375f, 0.375f}, t);  // corners wider than half the rectangle
    EXPECT_NEAR(Area(t), 1.0, 1e-5);
    EXPECT_EQ(t.size(), 4u * 6) << "the stretched middle row and column vanish";
}

TEST(UiShapes, RoundedRectanglesCutRoundCornersAndNothingElse) {
    struct Case {
        const char* what;
        glm::vec2 radius;
        glm::vec2 corner;  // a point cut off with the corner
        glm::vec2 edge;    // a point still inside, next to the corner
    };
    const Case cases[] = {
        {"square corners", {0, 0}, {-1, -1}, {0.001f, 0.001f}},
        {"a card", {0.1f, 0.2f}, {0.01f, 0.01f}, {0.1f, 0.01f}},
        {"a pill", {0.25f, 0.5f}, {0.98f, 0.05f}, {0.75f, 0.02f}},
        {"too large a radius stops at half", {0.9f, 0.9f}, {0.05f, 0.05f}, {0.5f, 0.01f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<UiShapes::Vertex> t;
        UiShapes::RoundedRect(c.radius, 32, t);
        const glm::vec2 r = glm::min(c.radius, glm::vec2(0.5f));
        // Each corner loses a square less its quarter ellipse.
        EXPECT_NEAR(Area(t), 1.0 - (4.0 - 3.14159265) * r.x * r.y, 1e-3);
        EXPECT_TRUE(Covers(t, {0.5f, 0.5f}));
        EXPECT_TRUE(Covers(t, c.edge));
        EXPECT_FALSE(Covers(t, c.corner));
        for (auto& v : t) EXPECT_EQ(v.at, v.uv);
    }
}

}  // namespace
