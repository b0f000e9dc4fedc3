/*
 * Keeps a capsule's measurements and hands them out together as a ColliderShape. Named properties
 * go through the same setters that code calls, so radius, height and axis are brought into range
 * before they are stored, and every setter ends in ShapeChanged so the physics body follows.
 */
#include "platform/engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
const auto kCapsuleCollider =
    RegisterComponent<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Property<glm::vec3>("center", [](CapsuleCollider& c, const glm::vec3& v) { c.SetCenter(v); })
        .Property<float>("radius", [](CapsuleCollider& c, const float& v) { c.SetRadius(v); })
        .Property<float>("height", [](CapsuleCollider& c, const float& v) { c.SetHeight(v); })
        .Property<int>("direction", [](CapsuleCollider& c, const int& v) { c.SetDirection(v); });
}  // namespace

void CapsuleCollider::SetCenter(const glm::vec3& c) {
    _center = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    // The sign is dropped: -0.5 is kept as 0.5.
    _radius = std::abs(r);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    _height = std::abs(h);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Goes to the nearest axis: 5 becomes 2, -1 becomes 0.
    _direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = _center;
    s.radius = _radius;
    s.height = _height;
    s.direction = _direction;
    return s;
}

}  // namespace Engine
