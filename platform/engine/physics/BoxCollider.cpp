/*
 * Describes a box by center and size, settable from code or by registered property name; both ways
 * run the same setters, which store the value before calling ShapeChanged, so shape() already
 * answers with it.
 */
#include "platform/engine/physics/BoxCollider.h"

#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
const auto kBoxCollider =
    RegisterComponent<BoxCollider>("BoxCollider")
        .Base<Collider>()
        .Property<glm::vec3>("center", [](BoxCollider& c, const glm::vec3& v) { c.SetCenter(v); })
        .Property<glm::vec3>("size", [](BoxCollider& c, const glm::vec3& v) { c.SetSize(v); });
}  // namespace

void BoxCollider::SetCenter(const glm::vec3& c) {
    _center = c;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& s) {
    // A negative extent counts as its positive: (-2, 1, 1) is stored as (2, 1, 1).
    _size = glm::abs(s);
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = _center;
    s.size = _size;
    return s;
}

}  // namespace Engine
