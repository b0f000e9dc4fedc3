#pragma once
// The base of the game's entity logic, shown through the entity service or placed in a level scene.
// A show keeps its record, names the object "[Entity <id>]" and places it by the record's local
// position and rotation; a show whose user data is not an entity record is logged and goes no further.
#include <memory>

#include "platform/framework/EntityLogic.h"

namespace KivGF {

class EntityData;

class Entity : public Framework::EntityLogic {
public:
    const std::shared_ptr<EntityData>& EntityDataRecord() const { return m_EntityData; }

protected:
    void OnShow(const Framework::UserDataPtr& userData) override;

    std::shared_ptr<EntityData> m_EntityData;  // the record of the current show
};

}  // namespace KivGF
