#pragma once
// The show request of a label drawn on the UI canvas: where it goes on the canvas, what in the world it
// follows, and a few free values (the money label shows DefaultDecimalValue). Position, inherited, is
// the world point a label is placed at.
#include <cstdint>

#include <glm/glm.hpp>

#include "base/util/Decimal.h"
#include "gameplay/EntityData.h"
#include "platform/engine/object/Object.h"

namespace Engine {
class Transform;
}

namespace KivGF {

class UIEntityData : public DefaultEntityData {
public:
    explicit UIEntityData(int typeId) : DefaultEntityData(typeId) {}

    glm::vec3 AnchorePosition{0.f};  // canvas units on the UI root; z is forced to 0 on show
    Engine::Ref<Engine::Transform> TargetTransform;
    int32_t DefaultIntValue = 0;
    int64_t DefaultLongValue = 0;
    Decimal DefaultDecimalValue;
};

}  // namespace KivGF
