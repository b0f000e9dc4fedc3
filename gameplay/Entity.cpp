#include "gameplay/Entity.h"

#include "gameplay/EntityData.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/io/Text.h"
#include "platform/engine/object/GameObject.h"

namespace KivGF {

void Entity::OnShow(const Framework::UserDataPtr& userData) {
    EntityLogic::OnShow(userData);
    m_EntityData = Framework::UserDataAs<EntityData>(userData);
    if (!m_EntityData) {
        Engine::Log::Error("Entity data is invalid.");
        return;
    }
    gameObject().SetName(Engine::Text::Format("[Entity {0}]", Id()));
    transform().SetLocalPosition(m_EntityData->Position);
    transform().SetLocalRotation(m_EntityData->Rotation);
}

}  // namespace KivGF
