#pragma once
// A box: `size` edge lengths around `center`, both in the object's own units.
#include "platform/engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
public:
    const glm::vec3& center() const { return _center; }
    void SetCenter(const glm::vec3& c);
    const glm::vec3& size() const { return _size; }
    void SetSize(const glm::vec3& s);

    ColliderShape shape() const override;

private:
    glm::vec3 _center{0.f};
    glm::vec3 _size{1.f};
};

}  // namespace Engine
