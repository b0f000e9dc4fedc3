#include "gameplay/hud/HudMaxUIEntity.h"

#include "gameplay/hud/UIEntityManager.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace KivGF {

void HudMaxUIEntity::OnInit(const Framework::UserDataPtr& userData) {
    UIEntity::OnInit(userData);
    _content = transform().Find("Title");
}

void HudMaxUIEntity::Active(bool active) {
    if (Engine::Transform* title = _content.Get()) title->gameObject().SetActive(active);
}

// After every update of the frame, so the label sits where its target ended up.
void HudMaxUIEntity::LateUpdate() {
    if (!Available() || !_data) return;
    Engine::Transform* target = _data->TargetTransform.Get();
    Engine::RectTransform* rect = CachedRectTransform();
    if (!target || !rect) return;
    rect->SetAnchoredPosition(
        UIEntityManager::Instance()->World3DPosition2UIEntityPosition(target->position()));
}

}  // namespace KivGF
