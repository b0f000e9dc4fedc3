#include "platform/engine/SmoothDamp.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr float kMinSmoothTime = 0.0001f;

// The spring's decay over one step: a cheap close fit of exp(-omega * dt) that stays stable for
// steps longer than the smoothing time.
float Decay(float omegaDt) {
    return 1.f / (1.f + omegaDt + 0.48f * omegaDt * omegaDt + 0.235f * omegaDt * omegaDt * omegaDt);
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (!(deltaTime > 0)) return current;
    const float omega = 2.f / std::max(kMinSmoothTime, smoothTime);
    const float decay = Decay(omega * deltaTime);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never past the goal: arriving there stops the spring.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    if (!(deltaTime > 0)) return current;
    const float omega = 2.f / std::max(kMinSmoothTime, smoothTime);
    const float decay = Decay(omega * deltaTime);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    if (glm::dot(target - current, output - target) > 0) {
        output = target;
        velocity = glm::vec3(0.f);
    }
    return output;
}

}  // namespace Engine
