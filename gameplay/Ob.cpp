/*
 * Lets a decoration fall through the hole by switching its collision layer while it touches the
 * hole's trigger. Entering frees and wakes the body, staying puts the object on the in-hole layer,
 * and leaving puts it on the out-of-hole layer and lets it sleep again.
 */
#include "gameplay/Ob.h"

#include "gameplay/DropInHoleAble.h"
#include "gameplay/HoleLayers.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kOb = Engine::RegisterComponent<Ob>("Ob").Field("HForce", &Ob::HForce);

bool IsHoleTrigger(const Engine::Collider& other) {
    return other.gameObject().layer() == HoleLayers::LayerChanger();
}
}  // namespace

void Ob::Awake() {
    box = GetComponent<Engine::BoxCollider>();
    sphere = GetComponent<Engine::SphereCollider>();
    Engine::Rigidbody* body = GetComponent<Engine::Rigidbody>();
    // The handlers need a body, so one is added when the object has none.
    if (!body) body = gameObject().AddComponent<Engine::Rigidbody>();
    _rigidbody = body;
    body->SetMass(20);
    body->SetDrag(0.1f);
    body->SetAngularDrag(0.05f);
    body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
}

void Ob::OnTriggerEnter(Engine::Collider& other) {
    Engine::Rigidbody* body = _rigidbody.Get();
    if (!body || !IsHoleTrigger(other)) return;
    body->SetIsKinematic(false);
    body->WakeUp();
    // A threshold of 0 keeps a slow body from falling asleep at the hole's edge.
    body->SetSleepThreshold(0);
}

// Repeated while the contact lasts, so the layer is restored if something else changed it.
void Ob::OnTriggerStay(Engine::Collider& other) {
    if (IsHoleTrigger(other)) DropInHoleAble::SetLayerRecursively(gameObject(), HoleLayers::InHole());
}

void Ob::OnTriggerExit(Engine::Collider& other) {
    if (!IsHoleTrigger(other)) return;
    DropInHoleAble::SetLayerRecursively(gameObject(), HoleLayers::OutHole());
    if (Engine::Rigidbody* body = _rigidbody.Get()) body->SetSleepThreshold(0.1f);
}

}  // namespace KivGF
