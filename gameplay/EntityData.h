#pragma once
// The records that travel with an entity show request as its user data.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/object/Object.h"
#include "platform/framework/UserDataBase.h"

namespace Engine {
class Transform;
}

namespace KivGF {

class EntityData : public Framework::UserDataBase {
public:
    int Id() const { return m_Id; }
    int TypeId() const { return m_TypeId; }
    glm::vec3 Position{0.f};
    glm::quat Rotation{1.f, 0.f, 0.f, 0.f};

protected:
    // A fresh serial id (EntityExtension::GenerateSerialId) for the type.
    explicit EntityData(int typeId);
    EntityData(int entityId, int typeId) : m_Id(entityId), m_TypeId(typeId) {}

private:
    int m_Id;
    int m_TypeId;
};

class DefaultEntityData : public EntityData {
public:
    explicit DefaultEntityData(int typeId) : EntityData(typeId) {}
    DefaultEntityData(int entityId, int typeId) : EntityData(entityId, typeId) {}

    int OwnerEntityId = 0;  // 0: no owner
    Engine::Ref<Engine::Transform> Parent;
    glm::vec3 LocalPosition{0.f};
    int Sender = 0;  // the requester's identity, to recognise its own show notifications
};

}  // namespace KivGF
