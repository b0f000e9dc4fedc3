#pragma once
// On the UI canvas object: the parent of every label drawn on the canvas, the way labels are shown (as
// entities of the group "UIEntity"), and where a point of the 3D world appears on the canvas.
#include <memory>

#include <glm/glm.hpp>

#include "base/SceneSingleton.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/framework/EntityLogicType.h"

namespace Engine {
class Camera;
}

namespace KivGF {

class UIEntityData;

class UIEntityManager : public SceneSingleton<UIEntityManager> {
public:
    static constexpr const char* kEntityGroup = "UIEntity";
    static constexpr int kPriority = 100;

    // The canvas's rect transform (an object without one gets one, so labels always have a parent).
    Engine::RectTransform* Root() const { return _rectTransform.Get(); }

    void ShowUIEntity(Framework::EntityLogicType logicType, std::shared_ptr<UIEntityData> data);
    void ShowMoneyHUD(std::shared_ptr<UIEntityData> data);
    void ShowHUDMaxUIEntity(std::shared_ptr<UIEntityData> data);

    // The world point as seen by the camera rig's camera, in the local space of Root (its pivot at 0, 0).
    glm::vec2 World3DPosition2UIEntityPosition(const glm::vec3& worldPosition) const;
    static Engine::Camera* WorldCamera();

    void Awake() override;

private:
    Engine::Ref<Engine::RectTransform> _rectTransform;
};

}  // namespace KivGF
