#pragma once
// A capsule along one local axis (`direction`: 0 x, 1 y, 2 z): `height` end to end with the caps,
// `radius` of the caps. A height below twice the radius makes a sphere.
#include "platform/engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider : public Collider {
public:
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& c);
    float radius() const { return _radius; }
    void SetRadius(float r);
    float height() const { return _height; }
    void SetHeight(float h);
    int direction() const { return _direction; }
    void SetDirection(int axis);

    ColliderShape shape() const override;

private:
    glm::vec3 _center{0.f};
    float _radius = 0.5f;
    float _height = 2.f;
    int _direction = 1;
};

}  // namespace Engine
