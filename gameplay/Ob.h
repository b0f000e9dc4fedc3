#pragma once
// A decoration object that drops into the hole like the others but is never counted, and has no
// "in play" step: it reacts to the open hole from the start, and once it has fallen through it simply
// keeps falling.
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Object.h"

namespace Engine {
class BoxCollider;
class Collider;
class Rigidbody;
class SphereCollider;
}  // namespace Engine

namespace KivGF {

class Ob : public Engine::Component {
public:
    float HForce = 5;  // kept for the designers; the game does not read it

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    Engine::Ref<Engine::BoxCollider> box;
    Engine::Ref<Engine::SphereCollider> sphere;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
};

}  // namespace KivGF
