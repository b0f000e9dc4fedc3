/*
 * Makes a sphere collider's centre and radius available for loading by name, and describes its
 * geometry as a ColliderShape. Loaded values go through the setters, so they get the same
 * treatment as values set in code.
 */
#include "platform/engine/physics/SphereCollider.h"

#include <cmath>

#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
const auto kSphereCollider =
    RegisterComponent<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Property<glm::vec3>("center", [](SphereCollider& c, const glm::vec3& v) { c.SetCenter(v); })
        .Property<float>("radius", [](SphereCollider& c, const float& v) { c.SetRadius(v); });
}  // namespace

void SphereCollider::SetCenter(const glm::vec3& c) {
    _center = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    // A negative radius counts by its size: -2 is stored as 2.
    _radius = std::abs(r);
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = _center;
    s.radius = _radius;
    return s;
}

}  // namespace Engine
