#pragma once
// The base of the game's entity logic, shown through the entity service or placed in a level scene.
// A show keeps its record, names the object "[Entity <id>]" and places it by the record's local
// position and rotation; a show whose user data is not an entity record is logged and goes no further.
#include <memory>

#include "platform/engine/object/Object.h"
#include "platform/framework/EntityLogic.h"

namespace Engine {
class Transform;
}

namespace KivGF {

class EntityData;

class Entity : public Framework::EntityLogic {
public:
    const std::shared_ptr<EntityData>& EntityDataRecord() const { return m_EntityData; }

protected:
    void OnShow(const Framework::UserDataPtr& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // For what lies in the level being played (money bundles, boost items): once that level's scene is
    // gone, the entity hides itself. Entities live outside the level scenes, so without this every level
    // left behind would keep what was still lying in it, out of reach, for the rest of the session.
    void BindToCurrentLevel();

    std::shared_ptr<EntityData> m_EntityData;  // the record of the current show

private:
    Engine::Ref<Engine::Transform> _level;  // the level root it was shown in, when bound
    bool _boundToLevel = false;
};

}  // namespace KivGF
