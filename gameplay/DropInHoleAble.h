#pragma once
// Everything that can be swallowed and counted: collections, money bundles, next-level items.
//
// The hole never moves an object: it only switches its physics. Resting (kinematic, asleep, "Default")
// → in play ("OutHole", a live body resting on the ground) once ActiveRigidBody is called → inside the
// open hole's trigger volume ("InHole": it no longer meets the ground and drops through the opening)
// → back to "OutHole" when it leaves the volume → dead once it has fallen to −3 (counted once, by the
// kind) → switched off at −7.
//
// Only the hole's volume lets an object through the ground, so its depth is watched only there: every
// step while inside the volume, and every frame after it left the volume while it may still fall. A
// level's thousand resting objects cost nothing a step.
#include <glm/glm.hpp>

#include "gameplay/Entity.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/time/Routine.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace KivGF {

class DropInHoleAble : public Entity {
public:
    static constexpr float kDeadHeight = -3;  // swallowed: counted here
    static constexpr float kSwitchOffHeight = -7;
    static constexpr float kStuckSeconds = 4;  // in the opening this long and still stuck: thrown out
    static constexpr float kStuckHeight = -0.1f;
    static constexpr float kRestingSleepThreshold = 0.5f;

    // Makes the object take part in the level's physics.
    void ActiveRigidBody();
    bool Dead() const { return _dead; }
    bool Active() const { return _active; }
    Engine::Rigidbody* Body() const;

    void Awake() final;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    // The object and every descendant go to the layer (the colliders of a template may sit on children).
    static void SetLayerRecursively(Engine::GameObject& go, int layer);

protected:
    // The creation step, once per object.
    virtual void OnCreate();
    virtual void OnDead();
    virtual void OnActiveFalse();
    // True: the kind takes part its own way in OnActive, and the base steps are skipped.
    virtual bool BeforeActive() { return false; }
    virtual void OnActive() {}

    glm::vec3 _originalScale{1.f};
    bool _dead = false;
    bool _active = false;
    float _inHeloTime = 0;  // seconds inside the hole's trigger volume since it last entered

private:
    static bool IsHoleTrigger(const Engine::Collider& other);
    // Dead at −3, switched off at −7; true while it may still fall (below the ground, or on "InHole").
    bool CheckDepth();
    Engine::Routine WatchFall();
    bool _watching = false;  // a routine follows its fall outside the volume

    Engine::Ref<Engine::Rigidbody> _rigidbody;
};

}  // namespace KivGF
