#include "gameplay/DropInHoleAble.h"

#include "gameplay/HoleLayers.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/time/Time.h"

namespace KivGF {

void DropInHoleAble::Awake() {
    Entity::Awake();
    OnCreate();
}

Engine::Rigidbody* DropInHoleAble::Body() const {
    return _rigidbody.Get();
}

void DropInHoleAble::OnCreate() {
    _dead = false;
    _active = false;
    Engine::Rigidbody* body = GetComponent<Engine::Rigidbody>();
    if (!body) body = gameObject().AddComponent<Engine::Rigidbody>();
    _rigidbody = body;
    body->SetMass(50);
    body->SetDrag(0.1f);
    body->SetAngularDrag(0.05f);
    body->SetIsKinematic(true);
    body->SetSleepThreshold(kRestingSleepThreshold);
    body->Sleep();
    SetLayerRecursively(gameObject(), HoleLayers::Default());
    _originalScale = transform().localScale();
}

void DropInHoleAble::SetLayerRecursively(Engine::GameObject& go, int layer) {
    go.SetLayer(layer);
    Engine::Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) SetLayerRecursively(t.GetChild(i)->gameObject(), layer);
}

void DropInHoleAble::ActiveRigidBody() {
    if (!BeforeActive()) {
        _active = true;
        if (Engine::Rigidbody* body = _rigidbody.Get()) {
            body->SetIsKinematic(false);
            body->Sleep();  // it rests where it lies until something touches it
        }
        SetLayerRecursively(gameObject(), HoleLayers::OutHole());
    }
    OnActive();
}

bool DropInHoleAble::IsHoleTrigger(const Engine::Collider& other) {
    return other.gameObject().layer() == HoleLayers::LayerChanger();
}

void DropInHoleAble::OnTriggerEnter(Engine::Collider& other) {
    if (!_active || !IsHoleTrigger(other)) return;
    Engine::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    body->SetIsKinematic(false);
    body->WakeUp();
    body->SetSleepThreshold(0);  // it cannot fall asleep near the hole
}

void DropInHoleAble::OnTriggerStay(Engine::Collider& other) {
    if (!_active || !IsHoleTrigger(other)) return;
    _inHeloTime += Engine::Time::fixedDeltaTime();
    Engine::Rigidbody* body = _rigidbody.Get();
    if (body && _inHeloTime >= kStuckSeconds && body->position().y <= kStuckHeight) {
        // Too large for the opening and wedged in it: thrown up and away.
        body->AddForce({0, 20, 10}, Engine::ForceMode::VelocityChange);
        _inHeloTime = 0;
    }
    SetLayerRecursively(gameObject(), HoleLayers::InHole());
    CheckDepth();
}

void DropInHoleAble::OnTriggerExit(Engine::Collider& other) {
    if (!_active) return;
    if (IsHoleTrigger(other)) {
        _inHeloTime = 0;
        SetLayerRecursively(gameObject(), HoleLayers::OutHole());
        if (Engine::Rigidbody* body = _rigidbody.Get()) body->SetSleepThreshold(kRestingSleepThreshold);
    }
    // Out through the bottom of the volume, or the hole closed over it (its volume no longer on the
    // hole's layer): it may fall on.
    if (CheckDepth() && !_watching && gameObject().activeInHierarchy()) {
        _watching = true;
        StartRoutine(WatchFall());
    }
}

void DropInHoleAble::OnDisable() {
    _watching = false;  // its routines stop with it
}

bool DropInHoleAble::CheckDepth() {
    Engine::Rigidbody* body = _rigidbody.Get();
    if (!_active || !body || body->isKinematic()) return false;
    const float y = body->position().y;
    if (!_dead && y <= kDeadHeight) OnDead();
    if (y <= kSwitchOffHeight) {
        OnActiveFalse();
        return false;
    }
    // Below the ground, or still on the layer that passes through it (left on the rim of a hole that
    // closed): it may fall on.
    return y < 0 || gameObject().layer() == HoleLayers::InHole();
}

Engine::Routine DropInHoleAble::WatchFall() {
    while (CheckDepth()) co_await Engine::NextFrame{};
    _watching = false;
}

void DropInHoleAble::OnDead() {
    _dead = true;
}

void DropInHoleAble::OnActiveFalse() {
    gameObject().SetActive(false);
}

}  // namespace KivGF
