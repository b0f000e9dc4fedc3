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

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;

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
    };

    Kind kind = Kind::Static;
    Rigidbody* rigidbody = nullptr;    // Rigid
    Collider* collider = nullptr;      // Static and Trigger
    PhysicsBody* owner = nullptr;      // Trigger: the rigid body it rides on, or null
    GameObject* gameObject = nullptr;  // whose transform and layer the Bullet object follows
    std::vector<Part> parts;           // Rigid: its solid colliders, in compound child order

    std::unique_ptr<btCollisionObject> object;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // every shape it owns, the root shape last
    std::unique_ptr<Motion> motion;

    uint64_t stamp = 0;  // the transform's change stamp when last pushed or written back
    glm::vec3 scale{1.f};
    int layer = -1;  // the layer its filter was made for
    int index = -1;  // place in the world's list
    bool inWorld = false;
    bool queued = false;       // waits in the world's queue
    bool needsBuild = true;    // shape (and for a new body, the Bullet object) to be made
    bool needsFilter = false;  // filter group and mask, or the kind of pairs it may have, changed
    bool dead = false;         // its component went; only the queue may touch it

    btRigidBody* rigid() const { return static_cast<btRigidBody*>(object.get()); }
    bool HasRigidbody() const { return kind == Kind::Rigid || owner != nullptr; }
    // The collider a contact names: a child index of the compound, or the only collider.
    Collider* ColliderAt(int childIndex) const;
};

}  // namespace Engine
