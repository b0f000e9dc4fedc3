/*
 * Places an entity from its record on show and, for those bound to a level, hides it once that
 * level is gone.
 */
#include "gameplay/Entity.h"

#include "gameplay/EntityData.h"
#include "gameplay/LevelReader.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/io/Text.h"
#include "platform/engine/object/GameObject.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

void Entity::OnShow(const Framework::UserDataPtr& userData) {
    EntityLogic::OnShow(userData);
    // Clears the binding of an earlier show, so BindToCurrentLevel must be called after this, not
    // before.
    _boundToLevel = false;
    _level = nullptr;
    m_EntityData = Framework::UserDataAs<EntityData>(userData);
    if (!m_EntityData) {
        Engine::Log::Error("Entity data is invalid.");
        return;
    }
    gameObject().SetName(Engine::Text::Format("[Entity {0}]", Id()));
    transform().SetLocalPosition(m_EntityData->Position);
    transform().SetLocalRotation(m_EntityData->Rotation);
}

void Entity::BindToCurrentLevel() {
    LevelReader* reader = LevelReader::TryInstance();
    _level = reader ? reader->CurrentLevel() : nullptr;
    _boundToLevel = _level.Get() != nullptr;  // shown outside any level: nothing to go with
}

void Entity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
    // The flag tells an entity whose level has gone from one never bound, as _level is null for
    // both. Available() keeps the hide from being asked for when the entity is not in use.
    if (_boundToLevel && !_level.Get() && Available()) Framework::GameEntry::Entity().HideEntity(*this);
}

}  // namespace KivGF
