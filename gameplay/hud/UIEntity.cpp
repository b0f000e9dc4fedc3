/*
 * Makes sure at init that a RectTransform exists, then on each show takes the passed data, moves
 * under the UI root and applies the anchored position.
 */
#include "gameplay/hud/UIEntity.h"

#include "gameplay/hud/UIEntityManager.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"

namespace KivGF {

void UIEntity::OnInit(const Framework::UserDataPtr& userData) {
    Entity::OnInit(userData);
    Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    _cachedRectTransform = rect ? rect : gameObject().AddComponent<Engine::RectTransform>();
}

void UIEntity::OnShow(const Framework::UserDataPtr& userData) {
    Entity::OnShow(userData);
    _data = Framework::UserDataAs<UIEntityData>(userData);
    if (!_data) {
        Engine::Log::Warning("UI entity '{0}' is shown without its data.", Id());
        // Stands in for the absent data, so the code below can use _data without a check.
        _data = std::make_shared<UIEntityData>(0);
    }
    transform().SetParent(&UIEntityManager::Instance()->Root()->transform(), true);
    _data->AnchorePosition.z = 0;
    Engine::RectTransform* rect = CachedRectTransform();
    if (!rect) return;
    // The two-component position set below carries no depth, so z is cleared separately first.
    glm::vec3 anchored = rect->anchoredPosition3D();
    anchored.z = 0;
    rect->SetAnchoredPosition3D(anchored);
    rect->SetAnchoredPosition(glm::vec2(_data->AnchorePosition));
    // Comes after the change of parent, so whatever local scale that left is replaced by 1.
    transform().SetLocalScale(glm::vec3(1.f));
}

}  // namespace KivGF
