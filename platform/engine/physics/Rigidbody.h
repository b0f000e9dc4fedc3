#pragma once
// A body simulated by the physics world, made of the solid colliders of its object and its children.
// A dynamic body moves its transform after every physics step; a kinematic body follows its transform
// and pushes dynamic bodies without being pushed. Moving the transform by hand moves the body (a
// teleport, velocities kept) at the next step or query. Units: metres, kilograms, seconds, radians.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/object/Component.h"

namespace Engine {

struct PhysicsBody;

enum class ForceMode {
    Force,          // newtons, over the next step
    Acceleration,   // metres per second squared over the next step, whatever the mass
    Impulse,        // newton seconds, at once
    VelocityChange  // metres per second, at once, whatever the mass
};

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Axes the solver may not move or turn the body along, in world axes.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(bits)) != 0;
}

class Rigidbody : public Component {
public:
    Rigidbody();  // the sleep threshold starts at the project's default
    ~Rigidbody() override;

    // --- settings ---
    float mass() const { return _mass; }
    void SetMass(float kilograms);  // values at or below 0 are taken as a small positive mass
    float drag() const { return _drag; }
    void SetDrag(float perSecond);  // the share of the velocity lost per second, roughly
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float perSecond);
    bool isKinematic() const { return _isKinematic; }
    // Turning dynamic wakes the body, so a body that was asleep as kinematic starts falling.
    void SetIsKinematic(bool value);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool value);
    // Mass-normalised kinetic energy (J/kg) below which the body may fall asleep; 0 keeps it awake.
    float sleepThreshold() const { return _sleepThreshold; }
    void SetSleepThreshold(float joulesPerKilogram);
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints value);
    CollisionDetectionMode collisionDetectionMode() const { return _collisionDetection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    // --- state ---
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& metresPerSecond);  // frozen axes stay at 0; wakes the body
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);
    // The body's placement; setting it moves the body and its transform at once.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    // A kinematic body moves there during the next step, pushing what is in the way; the transform
    // follows after the step. A dynamic body is placed there at once.
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& q);

    // Ignored by a kinematic body; wakes a sleeping one.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    void Sleep();  // stops the body until something touches it, or WakeUp, or a force
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    // The Bullet body, built first if it is still waiting; null while the component is disabled.
    PhysicsBody* Live() const;
    // The Bullet body if it is built.
    PhysicsBody* Built() const;
    void SettingsChanged(bool kindChanged);

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _sleepThreshold;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    CollisionDetectionMode _collisionDetection = CollisionDetectionMode::Discrete;

    // State kept while there is no Bullet body (before the first step, or while disabled).
    glm::vec3 _velocity{0.f};
    glm::vec3 _angularVelocity{0.f};
    bool _asleep = false;

    PhysicsBody* _body = nullptr;  // kept by the physics world while enabled
};

}  // namespace Engine
