/*
 * Forwards each static call to the PhysicsWorld service of whichever world is current at that
 * moment; no state is kept here.
 */
#include "platform/engine/physics/Physics.h"

#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {
PhysicsWorld& Current() {
    return World::Current().Service<PhysicsWorld>();
}
}  // namespace

// Asks the collider at call time, so the answer can differ from the moment of the hit; null after
// a miss or for a collider with no body.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

glm::vec3 Physics::gravity() {
    return Current().gravity();
}

void Physics::SetGravity(const glm::vec3& g) {
    Current().SetGravity(g);
}

bool Physics::queriesHitTriggers() {
    return Current().queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool value) {
    Current().SetQueriesHitTriggers(value);
}

// The matrix stores which layers collide, so the flag is inverted: ignore = true stores false.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Current().SetLayerCollision(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !Current().matrix().Collides(layer1, layer2);
}

// Clears `hit` first, even on a miss. Direction is normalised: (0, 0, 5) with maxDistance 10
// reaches 10 units, not 50. A zero direction returns false, and the reach is capped at 1e5.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    return Current().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return Current().Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

}  // namespace Engine
