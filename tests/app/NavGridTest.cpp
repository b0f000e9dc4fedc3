// The automatic player's map of where the mover's ball can go, and the outlines it is made from.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ColliderFootprint.h"
#include "app/NavGrid.h"

namespace {

// A box standing on the ground: (x0, z0)-(x1, z1), from `bottom` to `top` metres high.
ColliderFootprint Box(float x0, float z0, float x1, float z1, float bottom = 0, float top = 2) {
    ColliderFootprint f;
    f.outline = ColliderFootprint::Hull({{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}});
    f.bottom = bottom;
    f.top = top;
    return f;
}

constexpr NavGrid::Body kBall{1.0f, 1.1f};  // the mover at its first size

TEST(ColliderFootprint, HullKeepsTheCornersAndMeasuresDistances) {
    const auto hull =
        ColliderFootprint::Hull({{0, 0}, {2, 0}, {1, 0}, {2, 2}, {1, 1}, {0, 2}, {0, 2}, {0, 1}});
    ASSERT_EQ(hull.size(), 4u) << "inner, repeated and collinear points drop out";
    ColliderFootprint f;
    f.outline = hull;
    struct Case {
        glm::vec2 point;
        float distance;
    };
    for (const Case& c :
         {Case{{1, 1}, 0}, Case{{3, 1}, 1}, Case{{-1, -1}, std::sqrt(2.f)}, Case{{1, 2.5f}, 0.5f}})
        EXPECT_NEAR(f.DistanceTo(c.point), c.distance, 1e-5f) << c.point.x << ", " << c.point.y;
    EXPECT_NEAR(f.ReachFrom({1, 1}), std::sqrt(2.f), 1e-5f);
}

TEST(NavGrid, WayAroundAWallGoesThroughItsGapAndNeverThroughIt) {
    // A wall across the lane at z 10..11 from x -10 to 4; the gap is at x 4..10.
    NavGrid grid;
    grid.Build({Box(-10, 10, 4, 11), Box(-11, -1, -10, 30), Box(10, -1, 11, 30)}, {-11, -1}, {11, 30}, kBall,
               0.1f);
    const std::vector<glm::vec2> way = grid.PathTo({-5, 2}, {-5, 20});
    ASSERT_GE(way.size(), 3u) << "it turns at the wall's end";
    for (size_t i = 0; i + 1 < way.size(); ++i) EXPECT_TRUE(grid.Clear(way[i], way[i + 1])) << "leg " << i;
    bool throughGap = false;
    for (const glm::vec2& p : way) throughGap |= p.x > 4 + kBall.radius && p.y > 8 && p.y < 13;
    EXPECT_TRUE(throughGap);
    EXPECT_NEAR(way.back().x, -5, 1e-4f);
    EXPECT_NEAR(way.back().y, 20, 1e-4f);
    EXPECT_FALSE(grid.PathTo({-5, 2}, {-5, 10.5f}).empty()) << "a point in the wall: to the nearest free one";
}

TEST(NavGrid, NearestTargetIsNearestAlongTheGroundNotAsTheCrowFlies) {
    NavGrid grid;
    grid.Build({Box(-10, 10, 4, 11)}, {-11, -1}, {11, 30}, kBall, 0.1f);
    const glm::vec2 from{-5, 8};
    const int behind = grid.CellOf({-5, 13});  // 5 m away, but the wall is between
    const int open = grid.CellOf({-5, 1});     // 7 m away in the open
    int found = -1;
    const auto way = grid.Search(
        from, [&](int c) { return c == behind || c == open; }, INFINITY, &found);
    ASSERT_FALSE(way.empty());
    EXPECT_EQ(found, open);
    EXPECT_TRUE(grid.Search(
                        from, [&](int c) { return c == behind; }, 6, nullptr)
                    .empty())
        << "beyond the length allowed";
}

TEST(NavGrid, ObstaclesBlockAsFarAsTheBallReachesOverThem) {
    // The ball's centre is 1.1 m up with radius 1: it spans 0.1..2.1 m.
    struct Case {
        const char* what;
        float bottom, top;
        float freeFrom;  // metres from the obstacle's edge where cells are free again
    };
    const Case cases[] = {
        {"a wall", 0, 3, 1.1f},
        {"a kerb 0.3 m high", 0, 0.3f, 0.7f},   // sqrt(1 - 0.8^2) = 0.6, plus the margin
        {"the ground", -1, 0, 0},               // below the ball
        {"a roof above the ball", 2.5f, 3, 0},  // above it
    };
    for (const Case& c : cases) {
        NavGrid grid;
        grid.Build({Box(-1, -1, 1, 1, c.bottom, c.top)}, {-6, -6}, {6, 6}, kBall, 0.1f);
        EXPECT_EQ(grid.Blocked({0, 0}), c.freeFrom > 0) << c.what;
        EXPECT_FALSE(grid.Blocked({1 + c.freeFrom + NavGrid::kCell, 0})) << c.what;
        if (c.freeFrom > NavGrid::kCell) {
            EXPECT_TRUE(grid.Blocked({1 + c.freeFrom - NavGrid::kCell, 0})) << c.what;
        }
    }
}

}  // namespace
