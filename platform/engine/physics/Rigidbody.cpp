/*
 * Gives a component its settings, velocity, placement and forces on top of a Bullet body that the
 * physics world builds later, and registers the names and properties that assets use for it.
 * Setters store into fields and then tell the world, which applies them to a built body. Calls
 * that act on the body go through Live, which has a waiting body built first, while plain reads
 * use Built and fall back on the fields or the transform. Velocities and the sleep flag therefore
 * live in one of two places: in Bullet once the body is built, in the fields until then.
 */
#include "platform/engine/physics/Rigidbody.h"

#include <algorithm>

#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/PhysicsBody.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

// ===================================================================================================
// [SECTION] asset fields
// ===================================================================================================

namespace {

// Constraints in an asset: a number, one name, or a list of names ("FreezeRotation", "FreezePositionY").
struct ConstraintsField {
    RigidbodyConstraints value = RigidbodyConstraints::None;
};

// Registered during static initialisation; the constant exists only so that the call runs. It
// stands above the component registration, so within this file the names are there first. The
// combined names are sums of the single bits, such as FreezePosition = 2 + 4 + 8 = 14.
const bool kConstraintNames = RegisterEnum<RigidbodyConstraints>({
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
});

const bool kDetectionNames = RegisterEnum<CollisionDetectionMode>({
    {"Discrete", CollisionDetectionMode::Discrete},
    {"Continuous", CollisionDetectionMode::Continuous},
    {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic},
    {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative},
});

}  // namespace

// Must stay above the component registration, which uses this codec for the "constraints"
// property.
template <>
struct FieldCodec<ConstraintsField> {
    static constexpr bool kShareable = true;  // flags
    static bool Read(const Json& j, ConstraintsField& out, LoadContext& ctx, std::string& err) {
        // A single value, number or name, goes to the enum's own reader; only a list is handled
        // below.
        if (!j.is_array()) return ReadField(j, out.value, ctx, err);
        out.value = RigidbodyConstraints::None;
        for (const Json& item : j) {
            RigidbodyConstraints one{};
            // Numbers are refused inside a list, though one is accepted on its own. An error
            // already set by ReadField is kept, being more exact than the general one.
            if (!item.is_string() || !ReadField(item, one, ctx, err)) {
                if (err.empty()) err = "expected constraint names";
                return false;
            }
            // Names add up: "FreezePositionX" (2) and "FreezeRotation" (112) give 114. An empty
            // list leaves None.
            out.value = out.value | one;
        }
        return true;
    }
};

namespace {
// Each property goes through the public setter, so asset values get the same limits as values set
// from code.
const auto kRigidbody =
    RegisterComponent<Rigidbody>("Rigidbody")
        .Property<float>("mass", [](Rigidbody& r, const float& v) { r.SetMass(v); })
        .Property<float>("drag", [](Rigidbody& r, const float& v) { r.SetDrag(v); })
        .Property<float>("angularDrag", [](Rigidbody& r, const float& v) { r.SetAngularDrag(v); })
        .Property<bool>("isKinematic", [](Rigidbody& r, const bool& v) { r.SetIsKinematic(v); })
        .Property<bool>("useGravity", [](Rigidbody& r, const bool& v) { r.SetUseGravity(v); })
        .Property<float>("sleepThreshold", [](Rigidbody& r, const float& v) { r.SetSleepThreshold(v); })
        .Property<ConstraintsField>(
            "constraints", [](Rigidbody& r, const ConstraintsField& v) { r.SetConstraints(v.value); })
        .Property<CollisionDetectionMode>(
            "collisionDetectionMode",
            [](Rigidbody& r, const CollisionDetectionMode& v) { r.SetCollisionDetectionMode(v); });

// For the way out: the world or its physics may be gone before the component, and then there is
// nothing to unregister from.
PhysicsWorld* PhysicsIfAny() {
    return World::Exists() ? World::Current().FindService<PhysicsWorld>() : nullptr;
}

// Multiplies axis by axis, so a factor of (1, 0, 1) turns (3, 5, 2) into (3, 0, 2).
glm::vec3 Masked(const glm::vec3& v, const btVector3& factor) {
    return v * ToGlm(factor);
}
}  // namespace

// ===================================================================================================
// [SECTION] life
// ===================================================================================================

Rigidbody::Rigidbody() : _sleepThreshold(World::Current().Service<PhysicsWorld>().defaultSleepThreshold()) {}

// Covers a component destroyed while still registered; without this the physics world would keep a
// reference to a dead object.
Rigidbody::~Rigidbody() {
    if (_body)
        if (PhysicsWorld* p = PhysicsIfAny()) p->RemoveRigidbody(*this);
}

// The Bullet object may come later, with the next Flush: at the next step, or sooner when Live
// needs it.
void Rigidbody::OnEnable() {
    World::Current().Service<PhysicsWorld>().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* p = PhysicsIfAny()) p->RemoveRigidbody(*this);
}

// Flush handles everything queued, not just this body, and must not run during a Bullet step, so
// neither may this. `_body` is read again afterwards because the flush works on the world's
// bodies.
PhysicsBody* Rigidbody::Live() const {
    if (!_body) return nullptr;
    if (!_body->object) World::Current().Service<PhysicsWorld>().Flush();
    return _body && _body->object ? _body : nullptr;
}

// Never flushes, so reading state does not change the physics world.
PhysicsBody* Rigidbody::Built() const {
    return _body && _body->object ? _body : nullptr;
}

// Without a built body the new value simply waits in its field.
void Rigidbody::SettingsChanged(bool kindChanged) {
    if (Built()) World::Current().Service<PhysicsWorld>().RigidbodySettingsChanged(*this, kindChanged);
}

// ===================================================================================================
// [SECTION] settings
// ===================================================================================================

void Rigidbody::SetMass(float kilograms) {
    // Bullet treats a mass of 0 as a static body, so the mass is kept above it.
    _mass = std::max(kilograms, 1e-7f);
    SettingsChanged(false);
}

// Negative drag would add speed, so -0.5 is stored as 0.
void Rigidbody::SetDrag(float perSecond) {
    _drag = std::max(perSecond, 0.f);
    SettingsChanged(false);
}

void Rigidbody::SetAngularDrag(float perSecond) {
    _angularDrag = std::max(perSecond, 0.f);
    SettingsChanged(false);
}

void Rigidbody::SetIsKinematic(bool value) {
    // An unchanged value must not be reported as a change of kind.
    if (_isKinematic == value) return;
    _isKinematic = value;
    if (!value) _asleep = false;  // a body that turns dynamic starts awake
    SettingsChanged(true);
}

void Rigidbody::SetUseGravity(bool value) {
    _useGravity = value;
    SettingsChanged(false);
}

void Rigidbody::SetSleepThreshold(float joulesPerKilogram) {
    _sleepThreshold = std::max(joulesPerKilogram, 0.f);
    SettingsChanged(false);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    _constraints = value;
    SettingsChanged(false);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    _collisionDetection = mode;
    SettingsChanged(false);
}

// ===================================================================================================
// [SECTION] state
// ===================================================================================================

glm::vec3 Rigidbody::velocity() const {
    if (PhysicsBody* b = Built()) return ToGlm(b->rigid()->getLinearVelocity());
    return _velocity;
}

// With a body the value goes to Bullet, frozen axes zeroed; without one it is stored as given. A
// kinematic body that is live drops it.
void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (PhysicsBody* b = Live()) {
        btRigidBody* r = b->rigid();
        if (_isKinematic) return;  // a kinematic body's velocity is its motion
        World::Current().Service<PhysicsWorld>().Wake(*b);
        r->setLinearVelocity(ToBt(Masked(v, r->getLinearFactor())));
        return;
    }
    _velocity = v;
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (PhysicsBody* b = Built()) return ToGlm(b->rigid()->getAngularVelocity());
    return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (PhysicsBody* b = Live()) {
        btRigidBody* r = b->rigid();
        if (_isKinematic) return;
        World::Current().Service<PhysicsWorld>().Wake(*b);
        r->setAngularVelocity(ToBt(Masked(w, r->getAngularFactor())));
        return;
    }
    _angularVelocity = w;
}

glm::vec3 Rigidbody::position() const {
    // After MovePosition on a kinematic body this is already the target, while the transform still
    // has the old place until the step.
    if (PhysicsBody* b = Built()) return ToGlm(b->rigid()->getWorldTransform().getOrigin());
    return transform().position();
}

glm::quat Rigidbody::rotation() const {
    if (PhysicsBody* b = Built()) return ToGlm(b->rigid()->getWorldTransform().getRotation());
    return transform().rotation();
}

// The transform is written first because PushTransform is handed no position and has to find it
// there.
void Rigidbody::SetPosition(const glm::vec3& p) {
    transform().SetPosition(p);
    if (Live()) World::Current().Service<PhysicsWorld>().PushTransform(*this);
}

void Rigidbody::SetRotation(const glm::quat& q) {
    transform().SetRotation(q);
    if (Live()) World::Current().Service<PhysicsWorld>().PushTransform(*this);
}

// Changes only the origin of the body's current placement. MovePosition followed by MoveRotation
// before one step therefore combine, each keeping what the other set.
void Rigidbody::MovePosition(const glm::vec3& p) {
    PhysicsBody* b = Live();
    if (!b || !_isKinematic) return SetPosition(p);
    btRigidBody* r = b->rigid();
    btTransform x = r->getWorldTransform();
    x.setOrigin(ToBt(p));
    r->setWorldTransform(x);  // Bullet takes the motion from the last placement to this one
    World::Current().Service<PhysicsWorld>().QueueKinematicMove(*this);
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    PhysicsBody* b = Live();
    if (!b || !_isKinematic) return SetRotation(q);
    btRigidBody* r = b->rigid();
    btTransform x = r->getWorldTransform();
    x.setRotation(ToBt(glm::normalize(q)));
    r->setWorldTransform(x);
    World::Current().Service<PhysicsWorld>().QueueKinematicMove(*this);
}

// Without a body the force is lost, unlike a velocity, which is stored. Bullet divides by mass, so
// the two modes that ignore mass multiply by it first: with mass 2, a VelocityChange of 3 becomes
// an impulse of 6, which adds 3 m/s.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (_isKinematic) return;
    PhysicsBody* b = Live();
    if (!b) return;
    World::Current().Service<PhysicsWorld>().Wake(*b);
    btRigidBody* r = b->rigid();
    switch (mode) {
        case ForceMode::Force:
            // Bullet applies the linear factor to forces and impulses itself, so frozen axes need
            // no masking here.
            r->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            r->applyCentralForce(ToBt(force * _mass));
            break;
        case ForceMode::Impulse:
            r->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            r->applyCentralImpulse(ToBt(force * _mass));
            break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (_isKinematic) return;
    PhysicsBody* b = Live();
    if (!b) return;
    World::Current().Service<PhysicsWorld>().Wake(*b);
    btRigidBody* r = b->rigid();
    const btVector3 t = ToBt(torque);
    // The world inertia turns an angular acceleration or velocity change into a torque or impulse.
    const btMatrix3x3 inertia = r->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force:
            r->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // With an inertia of 0.5 about an axis, 4 rad/s² asks for a torque of 2.
            r->applyTorque(inertia * t);
            break;
        case ForceMode::Impulse:
            r->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Added straight to the velocity, so no inertia is involved, but the angular factor
            // must be applied by hand to keep frozen axes still.
            r->setAngularVelocity(r->getAngularVelocity() + t * r->getAngularFactor());
            break;
    }
}

void Rigidbody::Sleep() {
    // Cleared before Live, which may build the body, and also when there is none, so no old stored
    // velocity is left behind.
    _velocity = _angularVelocity = glm::vec3(0.f);
    PhysicsBody* b = Live();
    if (!b) {
        _asleep = true;
        return;
    }
    btRigidBody* r = b->rigid();
    r->setLinearVelocity(btVector3(0, 0, 0));
    r->setAngularVelocity(btVector3(0, 0, 0));
    r->setActivationState(ISLAND_SLEEPING);
}

// The flag is cleared even without a body, so IsSleeping answers correctly before one is built.
void Rigidbody::WakeUp() {
    _asleep = false;
    if (PhysicsBody* b = Live()) World::Current().Service<PhysicsWorld>().Wake(*b);
}

// A body still waiting to be built answers from the stored flag; asking does not build it.
bool Rigidbody::IsSleeping() const {
    if (PhysicsBody* b = Built()) return b->rigid()->getActivationState() == ISLAND_SLEEPING;
    return _asleep;
}

}  // namespace Engine
