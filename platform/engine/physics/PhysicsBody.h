#pragma once
// Internal to the physics module; only its .cpp files include this header, and only they see Bullet.
// The Bullet side of one simulated thing: a rigid body with the compound of its solid colliders, a
// static collider, or a trigger volume.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/object/Object.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// Bullet walks all its objects several times a step, sleeping ones included; kept side by side in
// memory those walks stay cheap. Slots are reused in address order.
class BulletObjectPool {
public:
    BulletObjectPool() = default;
    BulletObjectPool(const BulletObjectPool&) = delete;
    BulletObjectPool& operator=(const BulletObjectPool&) = delete;
    ~BulletObjectPool();
    void* Allocate();
    void Release(void* slot) { _free.push_back(slot); }

private:
    std::vector<void*> _chunks;
    std::vector<void*> _free;
};

struct PooledDelete {
    BulletObjectPool* pool = nullptr;
    void operator()(btCollisionObject* o) const;
};
using PooledObject = std::unique_ptr<btCollisionObject, PooledDelete>;

struct PhysicsBody {
    enum class Kind : uint8_t { Rigid, Static, Trigger };

    // Tells the world which dynamic bodies moved in a step; Bullet calls it for awake ones only.
    class Motion : public btMotionState {
    public:
        Motion(PhysicsBody& body, std::vector<PhysicsBody*>& moved) : _body(body), _moved(moved) {}
        void getWorldTransform(btTransform& t) const override;
        void setWorldTransform(const btTransform&) override { _moved.push_back(&_body); }

    private:
        PhysicsBody& _body;
        std::vector<PhysicsBody*>& _moved;
    };

    // Where a solid collider sits in its rigid body, to tell when it moved or was scaled.
    struct Part {
        Collider* collider;
        uint64_t stamp;
        glm::vec3 position;  // relative to the body
        glm::quat rotation;
        glm::vec3 scale;  // the collider's lossy scale
        uint64_t owners;  // the world's ownership count when the body was last found to own it
        // A hull's corners, found once for the part: its collider's shape changing rebuilds the body.
        const std::vector<btVector3>* corners = nullptr;
    };

    Kind kind = Kind::Static;
    Rigidbody* rigidbody = nullptr;    // Rigid
    Collider* collider = nullptr;      // Static and Trigger
    PhysicsBody* owner = nullptr;      // Trigger: the rigid body it rides on, or null
    GameObject* gameObject = nullptr;  // whose transform and layer the Bullet object follows
    std::vector<Part> parts;           // Rigid: its solid colliders, in compound child order
    // The transforms it follows, by address (the key of the world's watch list) and by handle.
    std::vector<std::pair<const Transform*, Ref<Transform>>> watching;

    PooledObject object;
    std::vector<std::shared_ptr<btCollisionShape>> shapes;  // every shape it holds, the root shape last
    std::unique_ptr<Motion> motion;

    uint64_t stamp = 0;   // the transform's change stamp when last pushed or written back
    uint64_t owners = 0;  // Static and Trigger: the world's ownership count when its owner was last found
    glm::vec3 scale{1.f};
    int layer = -1;  // the layer its filter was made for
    bool inWorld = false;
    bool queued = false;       // waits in the world's queue
    bool touched = false;      // waits to be brought up to date
    bool needsBuild = true;    // shape (and for a new body, the Bullet object) to be made
    bool rescaled = false;     // Rigid: a collider was only scaled; its shape may be remade alone
    bool ownHull = false;      // Rigid: its one shape is a hull no other body shares, rescaled in place
    bool needsFilter = false;  // filter group and mask, or the kind of pairs it may have, changed
    bool needsReAdd = false;   // turned kinematic or dynamic: Bullet sorts bodies when they are added
    bool addedMoving = false;  // Rigid: among Bullet's moving bodies since it was added (not static)
    bool inAwakeList = false;  // kinematic and watched until it sleeps
    bool movedThisStep = false;
    float still = 0;    // seconds a kinematic body has not moved
    bool dead = false;  // its component went; only the queue may touch it

    btRigidBody* rigid() const { return static_cast<btRigidBody*>(object.get()); }
    // The collider a contact names: a child index of the compound, or the only collider.
    Collider* ColliderAt(int childIndex) const;
};

}  // namespace Engine
