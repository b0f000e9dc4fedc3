#pragma once
// The physics state of one world: the Bullet world behind the Rigidbody and Collider components, the
// layer collision matrix, and the trigger contacts of the last step. It steps once per fixed step, right
// after every FixedUpdate:
//   1. bodies and shapes queued since the last step are added, rebuilt or removed;
//   2. transforms moved by hand, layers and scales that changed are pushed to Bullet;
//   3. one Bullet step of the fixed delta time;
//   4. dynamic bodies that moved write their transforms;
//   5. trigger contacts are compared with those of the last step, and OnTriggerEnter/Stay/Exit go out
//      from that snapshot, ordered by the colliders' registration order.
// Nothing is added to or removed from Bullet while it steps; what trigger handlers change is applied
// after the handlers or at the next step. A collider that is disabled or destroyed, or whose body goes,
// sends OnTriggerExit at once to the objects it was inside or that were inside it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/World.h"
#include "platform/engine/physics/CollisionMatrix.h"

class btCollisionShape;
class btDiscreteDynamicsWorld;

namespace Engine {

class Collider;
class Rigidbody;
class Transform;
struct PhysicsBody;
struct RaycastHit;
enum class QueryTriggerInteraction;

class PhysicsWorld : public WorldService {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    const glm::vec3& gravity() const;
    void SetGravity(const glm::vec3& g);
    bool queriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { _queriesHitTriggers = value; }
    float defaultSleepThreshold() const { return _defaultSleepThreshold; }
    // What is wrong with "ProjectSettings/Physics.json" of the current world's assets, one line per
    // problem naming the file; a world's physics logs the same lines and leaves those settings out.
    static std::vector<std::string> SettingsProblems();
    const CollisionMatrix& matrix() const { return _matrix; }
    void SetLayerCollision(int a, int b, bool collide);

    // One physics step of `seconds`; the world's fixed-step hook calls it.
    void Step(float seconds);
    // Builds, rebuilds and removes the Bullet objects queued since the last step, so body operations
    // find their body. Never called while Bullet steps.
    void Flush();
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, QueryTriggerInteraction triggers);

    // Bullet objects in the world (bodies, static colliders, trigger volumes), for tests and benchmarks.
    int objectCount() const;
    int triggerContactCount() const;
    // What the last step worked on, and what the steps so far cost, for tests and benchmarks.
    struct Census {
        int objects = 0;
        int awakeBodies = 0;     // rigid bodies Bullet simulates (not asleep)
        int sleepingBodies = 0;  // rigid bodies asleep
        int pairs = 0;           // broadphase pairs
        int manifolds = 0;       // contact manifolds
        int contacts = 0;        // contact points in them
    };
    Census TakeCensus() const;
    int64_t stepCount() const;     // steps taken since the world began
    double bulletSeconds() const;  // real time those steps spent inside Bullet
    // Bullet's world itself, for benchmarks that rebuild it by hand.
    const btDiscreteDynamicsWorld& bulletWorld() const;
    // Called with true just before every Bullet step (once the game's changes are in Bullet) and with
    // false just after it, outside the time counted in bulletSeconds; for benchmarks that record the
    // steps. Empty: nothing is called.
    void SetStepWatcher(std::function<void(bool before)> watcher);

    // --- called by the components ---
    void AddRigidbody(Rigidbody& rb);
    void RemoveRigidbody(Rigidbody& rb);
    // A setting changed; `kindChanged` when it turned kinematic or dynamic.
    void RigidbodySettingsChanged(Rigidbody& rb, bool kindChanged);
    // The body's transform was set through the body: Bullet follows at once.
    void PushTransform(Rigidbody& rb);
    // A kinematic body was given a new placement on its Bullet body; its transform follows the step.
    void QueueKinematicMove(Rigidbody& rb);
    // Wakes a body; a kinematic one is watched until it has kept still long enough to sleep again.
    void Wake(PhysicsBody& body);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);

private:
    struct Impl;
    struct TriggerEvent;
    void LoadSettings();
    static Rigidbody* ResolveOwner(const Collider& c);
    // Changes with every new parent and every rigid body that comes or goes: while it stays the same,
    // every collider keeps the owner ResolveOwner found.
    uint64_t Owners() const;

    // --- registration ---
    void Attach(Collider& c);
    void Detach(Collider& c);
    void Rehome(Collider& c);
    void Kill(PhysicsBody& body);

    // --- building ---
    void Build(PhysicsBody& b);
    void BuildRigid(PhysicsBody& b);
    void BuildCollider(PhysicsBody& b);
    void PlaceCollider(PhysicsBody& b);
    bool CanSwapShape(const PhysicsBody& b) const;
    bool SwapScaled(PhysicsBody& b, const glm::vec3& scale);  // of its one part
    bool SwapShape(PhysicsBody& b, btCollisionShape* root,
                   std::vector<std::shared_ptr<btCollisionShape>>& shapes);
    static PhysicsBody* OwnerOf(const PhysicsBody& b);  // the rigid body a trigger rides on
    void AddToBullet(PhysicsBody& b);
    void ApplySettings(PhysicsBody& b);
    void ApplyMass(PhysicsBody& b);
    void ApplySleep(PhysicsBody& b);
    void ApplyGravity(PhysicsBody& b);
    void ApplyContinuous(PhysicsBody& b);

    // --- the step ---
    void SyncInputs();
    void Sync(PhysicsBody& b);
    void Touch(PhysicsBody& b);
    void Watch(PhysicsBody& b, const Transform& t);
    void Unwatch(PhysicsBody& b);
    void CheckParts(PhysicsBody& b);
    bool Rescale(PhysicsBody& b);
    void RefreshFilter(PhysicsBody& b);
    void Teleport(PhysicsBody& b);
    void WriteBack();
    void SettleKinematic(float seconds);
    void UpdateTriggers();
    void Deliver(const std::vector<TriggerEvent>& events);

    World& _world;
    std::unique_ptr<Impl> _impl;
    CollisionMatrix _matrix;
    bool _queriesHitTriggers = true;
    float _defaultSleepThreshold = 0.005f;
    HookHandle _hook;
};

}  // namespace Engine
