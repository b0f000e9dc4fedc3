#pragma once
// Critically damped smoothing towards a moving goal: a spring that reaches the goal in about
// `smoothTime` seconds without overshooting it. The caller keeps the velocity between steps (units per
// second). A step of no time changes nothing; a smoothing time below 0.0001 s is taken as 0.0001 s.
#include <glm/glm.hpp>

namespace Engine {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);

}  // namespace Engine
