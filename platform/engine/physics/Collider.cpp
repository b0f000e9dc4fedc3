/*
 * Ties a collider's lifetime to the physics world: enabling adds it, disabling or destruction
 * takes it out, and edits in between are passed on so its body can be rebuilt.
 */
#include "platform/engine/physics/Collider.h"

#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
const auto kCollider =
    RegisterComponent<Collider>("Collider").Property<bool>("isTrigger", [](Collider& c, const bool& v) {
        c.SetIsTrigger(v);
    });

// Null during teardown, when the world may already be gone.
PhysicsWorld* PhysicsIfAny() {
    return World::Exists() ? World::Current().FindService<PhysicsWorld>() : nullptr;
}
}  // namespace

Collider::~Collider() {
    if (_registered)
        if (PhysicsWorld* p = PhysicsIfAny()) p->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (_isTrigger == value) return;
    _isTrigger = value;
    ShapeChanged();
}

void Collider::OnEnable() {
    World::Current().Service<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* p = PhysicsIfAny()) p->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    // Before registration there is no body to rebuild; storing the field is enough.
    if (_registered)
        if (PhysicsWorld* p = PhysicsIfAny()) p->ColliderChanged(*this);
}

}  // namespace Engine
