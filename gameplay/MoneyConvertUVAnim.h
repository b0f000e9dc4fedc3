#pragma once
// On the sell point's belt: its second material's texture scrolls along the belt at 2 units a second,
// through a property block so the shared material is left alone.
#include <glm/glm.hpp>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/render/MaterialPropertyBlock.h"

namespace Engine {
class MeshRenderer;
}

namespace KivGF {

class MoneyConvertUVAnim : public Engine::Component {
public:
    static constexpr float kScrollPerSecond = 2;  // texture units of offset

    void Awake() override;
    void Update() override;

    const glm::vec4& UV() const { return _uv; }

private:
    glm::vec4 _uv{1, 1, 0, 0};  // texture scale x, y, offset x, y
    Engine::Ref<Engine::MeshRenderer> _mesh;
    Engine::MaterialPropertyBlock _block;
};

}  // namespace KivGF
