/*
 * Pins the tween maths to values that can be worked out by hand. Easing curves turn a share of
 * time into progress, the punch curve swings away from zero and returns to it, and paths turn a
 * share of their length into a point. Nothing here needs a world or a running tween: each test
 * calls the functions directly and shares no state with the others. Ends are mostly compared
 * exactly and points in between within a small tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"
#include "platform/tween/Path.h"
#include "platform/tween/PunchCurve.h"

using Tween::Ease;

namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it counts on Linear being the first curve, InOutBounce the
    // last, and every value between them being a valid curve. A curve added after InOutBounce is
    // not covered until this bound moves.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        // Exact equality, not nearness: a finished tween has to land on its target with no
        // rounding left over from a sine or a power.
        EXPECT_EQ(Tween::Evaluate(ease, 0.f), 0.f) << e;
        EXPECT_EQ(Tween::Evaluate(ease, 1.f), 1.f) << e;
        EXPECT_EQ(Tween::Evaluate(ease, -0.5f), 0.f) << e;  // clamped outside 0..1
        EXPECT_EQ(Tween::Evaluate(ease, 1.5f), 1.f) << e;
    }
}

TEST(Ease, ValuesAtChosenTimes) {
    // Out curves mirror the in curves: OutQuad at 0.25 is 1 - 0.75² = 0.4375. In-out curves
    // squeeze one of each into the two halves: InOutQuad at 0.25 is 2 · 0.25² = 0.125, and at 0.75
    // it is 1 - 0.125 = 0.875. OutBounce at 1/2.75 is the first touch of the floor, where 7.5625 ·
    // t² reaches 1.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 1.f - std::cos(3.14159265f / 4)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutExpo, 0.5f, 1.f - std::pow(2.f, -5.f)},
        {Ease::InCirc, 0.5f, 1.f - std::sqrt(0.75f)},
        {Ease::OutBounce, 1.f / 2.75f, 1.f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Tween::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, BackAndElasticOvershootTheEnd) {
    float backMax = 0, elasticMax = 0;
    // The two ends are left out because they are exactly 0 and 1; an overshoot can only show
    // between them.
    for (int i = 1; i < 100; ++i) {
        backMax = std::max(backMax, Tween::Evaluate(Ease::OutBack, i / 100.f));
        elasticMax = std::max(elasticMax, Tween::Evaluate(Ease::OutElastic, i / 100.f));
    }
    EXPECT_GT(backMax, 1.05f);
    EXPECT_GT(elasticMax, 1.05f);
    EXPECT_LT(Tween::Evaluate(Ease::InBack, 0.2f), 0.f);  // winds up backwards first
}

TEST(PunchCurve, SwingsAboutTheStartAndComesToRest) {
    // A vibrato of v splits the time into v + 2 equal steps with v + 1 peaks between them. Peak k,
    // counted from 0, has the height 1 - k / (v + 1), and every second peak is negative and scaled
    // by the elasticity. For v = 1 the peaks fall at 1/3 and 2/3 with heights 1 and -0.5; an
    // elasticity of 0.5 turns the latter into -0.25.
    struct Case {
        int vibrato;
        float elasticity, t, expected;
    } cases[] = {
        {0, 1.f, 0.5f, 1.f},         // one swing out and back: the peak halfway
        {0, 1.f, 0.25f, 0.5f},       // sine in-out to the peak: half way at half the step
        {1, 1.f, 1.f / 3, 1.f},      // out to the full strength
        {1, 1.f, 2.f / 3, -0.5f},    // back past the start, weaker
        {1, 0.f, 2.f / 3, 0.f},      // no elasticity: never past the start
        {1, 0.5f, 2.f / 3, -0.25f},  // half elasticity
        {3, 1.f, 0.4f, -0.75f},      // steps of 0.2: the peaks 1, -0.75, 0.5, -0.25
        {3, 1.f, 0.6f, 0.5f},       {3, 1.f, 0.0f, 0.f}, {3, 1.f, 1.0f, 0.f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Tween::PunchCurve(c.vibrato, c.elasticity, c.t), c.expected, 1e-5f)
            << "vibrato " << c.vibrato << " elasticity " << c.elasticity << " at " << c.t;
}

TEST(Path, LinearPathIsWalkedByLength) {
    // Two legs of 10 each. A share of 0.75 is 15 units along: the whole first leg and 5 up the
    // second, so (10, 5, 0).
    Tween::Path path({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, Tween::PathType::Linear);
    EXPECT_FLOAT_EQ(path.length(), 20.f);
    struct Case {
        float share;
        glm::vec3 expected;
    } cases[] = {
        {0.f, {0, 0, 0}}, {0.25f, {5, 0, 0}}, {0.5f, {10, 0, 0}}, {0.75f, {10, 5, 0}}, {1.f, {10, 10, 0}}};
    for (const auto& c : cases) {
        const glm::vec3 p = path.PointAt(c.share);
        EXPECT_NEAR(glm::distance(p, c.expected), 0.f, 1e-4f) << c.share;
    }
}

TEST(Path, CatmullRomPassesThroughEveryPoint) {
    const std::vector<glm::vec3> pts = {{0, 0, 0}, {4, 3, 0}, {8, 0, 2}, {12, 1, 2}};
    Tween::Path path(pts, Tween::PathType::CatmullRom, 20);
    // Four points make three segments. Inner points are checked both as the end of one segment and
    // as the start of the next, so the curve has no gap at the joints.
    for (int s = 0; s < 3; ++s) {
        EXPECT_NEAR(glm::distance(path.SegmentPoint(s, 0.f), pts[s]), 0.f, 1e-5f);
        EXPECT_NEAR(glm::distance(path.SegmentPoint(s, 1.f), pts[s + 1]), 0.f, 1e-5f);
    }
    // Curved, so longer than the straight segments; the ends are exact.
    const float straight =
        glm::distance(pts[0], pts[1]) + glm::distance(pts[1], pts[2]) + glm::distance(pts[2], pts[3]);
    EXPECT_GT(path.length(), straight);
    EXPECT_EQ(path.PointAt(0.f), pts.front());
    EXPECT_EQ(path.PointAt(1.f), pts.back());
}

TEST(Path, SymmetricCurveIsHalfWayAtItsMiddlePoint) {
    // Mirror-symmetric about x = 5, so the middle point lies at half the length.
    Tween::Path path({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}}, Tween::PathType::CatmullRom, 10);
    EXPECT_NEAR(glm::distance(path.PointAt(0.5f), glm::vec3(5, 5, 0)), 0.f, 1e-3f);
    // Constant speed: equal shares are (nearly) equal distances along the curve.
    float first = 0, second = 0;
    // Compares shares 0 to 0.25 with 0.25 to 0.5, each as 50 short chords. Both quarters lie in
    // the same half on purpose: the two halves are mirror images and would match even if the speed
    // varied. The 2% allows for the length being approximated.
    for (int i = 0; i < 50; ++i) {
        first += glm::distance(path.PointAt(i / 200.f), path.PointAt((i + 1) / 200.f));
        second += glm::distance(path.PointAt((i + 50) / 200.f), path.PointAt((i + 51) / 200.f));
    }
    EXPECT_NEAR(first, second, 0.02f * first);
}

// With one point or none there is no segment to walk and no length to take a share of, so PointAt
// has to answer with the single point, or with the origin for an empty path.
TEST(Path, DegeneratePathsStayPut) {
    Tween::Path one({{1, 2, 3}}, Tween::PathType::CatmullRom);
    EXPECT_EQ(one.PointAt(0.5f), glm::vec3(1, 2, 3));
    Tween::Path none({}, Tween::PathType::Linear);
    EXPECT_EQ(none.PointAt(0.5f), glm::vec3(0.f));
    EXPECT_EQ(none.length(), 0.f);
}

}  // namespace
