#pragma once
// A sphere of `radius` around `center`; the largest axis of the object's scale scales the radius.
#include "platform/engine/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
public:
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& c);
    float radius() const { return _radius; }
    void SetRadius(float r);

    ColliderShape shape() const override;

private:
    glm::vec3 _center{0.f};
    float _radius = 0.5f;
};

}  // namespace Engine
