#pragma once
// The base of the shapes that take part in physics. A collider under an object with a Rigidbody (its
// own object or an ancestor) is part of that body: the solid colliders of an object and its children
// form one body. A collider with no Rigidbody above it is static (ground, walls). A trigger collider
// makes no contacts; it reports what overlaps it through OnTriggerEnter/Stay/Exit on the components of
// both objects.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/object/Component.h"

namespace Engine {

class Rigidbody;
struct PhysicsBody;

// A collider's shape in its own object's units, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexHull };
    Kind kind = Kind::Box;
    glm::vec3 center{0.f};
    glm::vec3 size{1.f};                             // box: full edge lengths
    float radius = 0.5f;                             // sphere, capsule
    float height = 2.f;                              // capsule: end to end, caps included
    int direction = 1;                               // capsule axis: 0 x, 1 y, 2 z
    const std::vector<glm::vec3>* points = nullptr;  // convex hull
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);
    // The body this collider belongs to: the nearest enabled Rigidbody on its object or above, or null
    // for a static collider. Known while the collider is enabled.
    Rigidbody* attachedRigidbody() const { return _attached; }

    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    // A shape field changed: the body is rebuilt before the next step or query.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    bool _isTrigger = false;
    // --- kept by the physics world while the collider is enabled ---
    bool _registered = false;
    uint32_t _serial = 0;            // order of first registration; sorts trigger events
    Rigidbody* _attached = nullptr;  // cleared before the rigid body goes
    PhysicsBody* _body = nullptr;    // its own body (static, trigger) or its rigid body's
};

}  // namespace Engine
