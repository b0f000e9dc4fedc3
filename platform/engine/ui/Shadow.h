#pragma once
// A drop shadow under the text on the same object: the text (with its outline, if it has one) drawn
// once more in `effectColor`, moved by `effectDistance`, before the text itself.
#include <glm/glm.hpp>

#include "platform/engine/object/Component.h"
#include "platform/engine/render/Color.h"

namespace Engine {

class Shadow : public Component {
public:
    Color effectColor{0.f, 0.f, 0.f, 0.5f};
    glm::vec2 effectDistance{1.f, -1.f};  // canvas units; negative y is down
};

}  // namespace Engine
