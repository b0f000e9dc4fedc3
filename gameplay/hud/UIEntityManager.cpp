/*
 * Shows canvas labels as framework entities of one group and converts world points to canvas
 * points. The two named show calls differ only in the logic type they pass to ShowUIEntity, which
 * hands the request on to EntityExtension. The conversion goes from world to screen through the
 * camera rig's camera, then from screen to the root's local space through the UI camera, so it
 * needs Awake to have set the root first.
 */
#include "gameplay/hud/UIEntityManager.h"

#include "gameplay/EntityExtension.h"
#include "gameplay/LevelReader.h"
#include "gameplay/camera/CameraFollower.h"
#include "gameplay/hud/HudMaxUIEntity.h"
#include "gameplay/hud/UIEntityData.h"
#include "gameplay/hud/UIMoneyHudEntity.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace KivGF {

namespace {
const auto kManager = Engine::RegisterComponent<UIEntityManager>("UIEntityManager");
}  // namespace

void UIEntityManager::Awake() {
    SceneSingleton<UIEntityManager>::Awake();
    Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    _rectTransform = rect ? rect : gameObject().AddComponent<Engine::RectTransform>();
}

void UIEntityManager::ShowUIEntity(Framework::EntityLogicType logicType, std::shared_ptr<UIEntityData> data) {
    EntityExtension::ShowEntity(logicType, kEntityGroup, kPriority, std::move(data));
}

void UIEntityManager::ShowMoneyHUD(std::shared_ptr<UIEntityData> data) {
    ShowUIEntity(Framework::EntityLogicType::Of<UIMoneyHudEntity>(), std::move(data));
}

void UIEntityManager::ShowHUDMaxUIEntity(std::shared_ptr<UIEntityData> data) {
    ShowUIEntity(Framework::EntityLogicType::Of<HudMaxUIEntity>(), std::move(data));
}

Engine::Camera* UIEntityManager::WorldCamera() {
    return CameraFollower::Instance()->Camera();
}

glm::vec2 UIEntityManager::World3DPosition2UIEntityPosition(const glm::vec3& worldPosition) const {
    const Engine::RectTransform* root = Root();
    Engine::Camera* world = WorldCamera();
    // Without a root or a world camera the answer is (0, 0), which places a label at the root's
    // pivot.
    if (!root || !world) return glm::vec2(0.f);
    // The depth in z is dropped, because the rectangle conversion below takes a 2D screen point.
    const glm::vec2 screen = glm::vec2(world->WorldToScreenPoint(worldPosition));
    // The level reader holds the camera the canvas is drawn through; without one the canvas is an overlay.
    const Engine::Camera* ui = LevelReader::Instance()->UICamera.Get();
    glm::vec2 local(0.f);
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, screen, ui, local);
    return local;
}

}  // namespace KivGF
