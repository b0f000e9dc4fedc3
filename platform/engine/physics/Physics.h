#pragma once
// The physics of the current world: gravity, the layer collision matrix, and ray queries against
// colliders. Settings come from "ProjectSettings/Physics.json" under the asset folder when a world first
// uses physics.
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

#include "platform/engine/render/Camera.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction {
    UseGlobal,  // as Physics::queriesHitTriggers says
    Ignore,
    Collide
};

struct RaycastHit {
    glm::vec3 point{0.f};   // world
    glm::vec3 normal{0.f};  // world, unit length, facing the ray
    float distance = 0;     // from the ray's origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    Transform* transform() const;  // the collider's
};

class Physics {
public:
    // Every layer but "Ignore Raycast" (2).
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& metresPerSecondSquared);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // Takes effect at the next step, for bodies already overlapping too.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // The nearest collider the ray meets within `maxDistance`, on a layer in `layerMask`. A ray that
    // starts inside a collider does not hit that collider.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace Engine
