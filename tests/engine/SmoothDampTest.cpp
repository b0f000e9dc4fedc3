// Critically damped smoothing: one step's value and velocity, the cases that must not move, and the
// goal never passed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include <glm/gtc/epsilon.hpp>

#include "platform/engine/SmoothDamp.h"
#include "platform/engine/object/Transform.h"

namespace {

using Engine::SmoothDamp;

struct StepCase {
    const char* name;
    float current, target, velocity, smoothTime, dt;
    float wantValue, wantVelocity;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class SmoothDampStep : public ::testing::TestWithParam<StepCase> {};

// Expected values worked out apart from the code from the spring step: omega = 2 / smoothTime,
// x = omega * dt, decay = 1 / (1 + x + 0.48 x^2 + 0.235 x^3), temp = (v + omega * (c - t)) * dt,
// v' = (v - omega * temp) * decay, value = t + (c - t + temp) * decay.
TEST_P(SmoothDampStep, GivesTheSpringsValueAndVelocity) {
    const StepCase c = GetParam();
    float velocity = c.velocity;
    EXPECT_NEAR(SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.dt), c.wantValue, 1e-4f);
    EXPECT_NEAR(velocity, c.wantVelocity, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmoothDampStep,
    ::testing::Values(
        // decay(0.2) = 0.818947: value = 10 - 12 * decay, v' = 4 * decay
        StepCase{"FirstStepFromRest", 0, 10, 0, 1, 0.1f, 0.172634f, 3.275789f},
        StepCase{"MirroredDownwards", 10, 0, 0, 1, 0.1f, 9.827366f, -3.275789f},
        // carried speed: temp = (2 - 20) * 0.1 = -1.8, v' = (2 + 3.6) * decay, value = 10 - 11.8 * decay
        StepCase{"KeepsItsSpeed", 0, 10, 2, 1, 0.1f, 0.336423f, 4.586104f},
        StepCase{"NoTimeNoMove", 3, 10, 5, 1, 0, 3, 5},
        StepCase{"NegativeTimeNoMove", 3, 10, 5, 1, -0.1f, 3, 5},
        StepCase{"AtRestOnTheGoal", 4, 4, 0, 0.3f, 1.f / 60, 4, 0},
        // smoothing time 0 is taken as 0.0001 s: all but there in one frame
        StepCase{"ZeroSmoothTimeAlmostSnaps", 0, 10, 0, 0, 1.f / 60, 9.999618f, 7.612634f},
        // fast towards the goal, the spring would land at 11.47: it stops on the goal instead
        StepCase{"OvershootStopsOnTheGoal", 9, 10, 30, 1, 0.1f, 10, 0}));

TEST(SmoothDamp, FollowsWithoutPassingTheGoalAndSettlesInAFewSmoothingTimes) {
    float value = 0, velocity = 0;
    float highest = 0;
    for (int frame = 0; frame < 60; ++frame) {  // one second at 60 frames per second
        value = SmoothDamp(value, 1, velocity, 0.2f, 1.f / 60);
        highest = std::max(highest, value);
    }
    EXPECT_LE(highest, 1.f);
    EXPECT_GT(value, 0.95f);
}

TEST(SmoothDamp, VectorStepMatchesTheAxesAndStopsOnTheGoal) {
    glm::vec3 velocity(0.f);
    const glm::vec3 v = SmoothDamp(glm::vec3(0.f), glm::vec3(10, -10, 0), velocity, 1, 0.1f);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(v, glm::vec3(0.172634f, -0.172634f, 0), 1e-4f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(velocity, glm::vec3(3.275789f, -3.275789f, 0), 1e-4f)));

    velocity = {30, 0, 30};
    EXPECT_EQ(SmoothDamp(glm::vec3(9, 0, 9), glm::vec3(10, 0, 10), velocity, 1, 0.1f), glm::vec3(10, 0, 10));
    EXPECT_EQ(velocity, glm::vec3(0.f));

    velocity = {1, 2, 3};
    EXPECT_EQ(SmoothDamp(glm::vec3(1.f), glm::vec3(5.f), velocity, 0.3f, 0), glm::vec3(1.f));
    EXPECT_EQ(velocity, glm::vec3(1, 2, 3));
}

TEST(RotationLerp, BlendsTheShortWayAndStaysUnitLength) {
    using Engine::Rotation::Euler;
    const glm::quat a = Euler({0, 0, 0}), b = Euler({0, 90, 0});
    EXPECT_NEAR(Engine::Rotation::Angle(Engine::Rotation::Lerp(a, b, 0.5f), Euler({0, 45, 0})), 0, 1e-3f);
    // the same rotation written with the opposite sign is not the long way round
    EXPECT_NEAR(Engine::Rotation::Angle(Engine::Rotation::Lerp(a, -b, 0.5f), Euler({0, 45, 0})), 0, 1e-3f);
    EXPECT_NEAR(glm::length(Engine::Rotation::Lerp(a, b, 0.3f)), 1, 1e-6f);
    EXPECT_NEAR(Engine::Rotation::Angle(Engine::Rotation::Lerp(a, b, 2), b), 0, 1e-3f) << "t is clamped";
}

}  // namespace
