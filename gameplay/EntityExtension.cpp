/*
 * Turns requests for game entities into calls on the framework's entity service. The typed Show
 * functions choose a logic class, group and priority, then hand their record to ShowEntity, which
 * finds the asset through the entity table and passes the record on as user data. Records built
 * without an explicit id draw one from a shared counter here. Lookup, hiding and attaching go
 * straight to the service.
 */
#include "gameplay/EntityExtension.h"

#include "gameplay/DREntity.h"
#include "gameplay/Effect.h"
#include "gameplay/EffectData.h"
#include "gameplay/EntityData.h"
#include "gameplay/IncreaseItemCapacity.h"
#include "gameplay/IncreaseItemScale.h"
#include "gameplay/MoneyEntity.h"
#include "gameplay/MoneyEntityData.h"
#include "gameplay/MoverEntity.h"
#include "gameplay/PlayerEntity.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/ProcessWide.h"
#include "platform/framework/AssetUtility.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

namespace {
Engine::ProcessWide<int> s_SerialId{0};
}  // namespace

// Building a record with this constructor uses up an id, even if the show request is later
// dropped.
EntityData::EntityData(int typeId) : m_Id(EntityExtension::GenerateSerialId()), m_TypeId(typeId) {}

int EntityExtension::GenerateSerialId() {
    // Pre-decrement from 0 makes the first id -1, which leaves 0 free to mean "no owner" in
    // DefaultEntityData::OwnerEntityId.
    return --*s_SerialId;
}

void EntityExtension::ShowEntity(Framework::EntityLogicType logicType, const std::string& entityGroup,
                                 int priority, std::shared_ptr<EntityData> data) {
    if (!data) {
        Engine::Log::Warning("Data is invalid.");
        return;
    }
    auto* table = Framework::GameEntry::DataTable().GetDataTable<DREntity>("Entity");
    // A missing table ends in the same warning as a missing row.
    const DREntity* row = table ? table->GetDataRow(data->TypeId()) : nullptr;
    if (!row) {
        Engine::Log::Warning("Can not load entity id '{0}' from data table.", data->TypeId());
        return;
    }
    auto& entities = Framework::GameEntry::Entity();
    // Groups are created on first use, so callers need not set them up beforehand.
    if (!entities.HasEntityGroup(entityGroup)) entities.AddEntityGroup(entityGroup);
    // Read before the call below: argument evaluation order is unspecified, so data could already
    // be moved from when its id is needed.
    const int id = data->Id();
    entities.ShowEntity(id, logicType, Framework::AssetUtility::GetEntityAsset(row->AssetName), entityGroup,
                        priority, std::move(data));
}

void EntityExtension::ShowMover(std::shared_ptr<DefaultEntityData> data) {
    ShowEntity(Framework::EntityLogicType::Of<MoverEntity>(), "Player", 100, std::move(data));
}

void EntityExtension::ShowPlayer(std::shared_ptr<DefaultEntityData> data) {
    ShowEntity(Framework::EntityLogicType::Of<PlayerEntity>(), "Player", 100, std::move(data));
}

void EntityExtension::ShowMoney(std::shared_ptr<MoneyEntityData> data) {
    ShowEntity(Framework::EntityLogicType::Of<MoneyEntity>(), "Default", 100, std::move(data));
}

void EntityExtension::ShowEffect(std::shared_ptr<EffectData> data) {
    ShowEntity(Framework::EntityLogicType::Of<Effect>(), "Effect", 80, std::move(data));
}

Entity* EntityExtension::GetGameEntity(int entityId) {
    // The cast also gives null when the entity found is not an Entity.
    return dynamic_cast<Entity*>(Framework::GameEntry::Entity().GetEntity(entityId));
}

void EntityExtension::HideEntity(Entity& entity) {
    Framework::GameEntry::Entity().HideEntity(entity);
}

void EntityExtension::AttachEntity(Entity& entity, int ownerId, const std::string& parentTransformPath,
                                   Framework::UserDataPtr userData) {
    Framework::GameEntry::Entity().AttachEntity(entity, ownerId, parentTransformPath, std::move(userData));
}

void EntityExtension::ShowIncreaseEntity(UpgradeType upgradeType, const glm::vec3& position) {
    Framework::EntityLogicType logic;
    int typeId = 0;
    if (upgradeType == UpgradeType::Capacity) {
        logic = Framework::EntityLogicType::Of<IncreaseItemCapacity>();
        typeId = kIncreaseCapacityTypeId;
    } else if (upgradeType == UpgradeType::Scale) {
        logic = Framework::EntityLogicType::Of<IncreaseItemScale>();
        typeId = kIncreaseScaleTypeId;
    } else {
        return;
    }
    // Built only once the type is accepted, since the constructor takes a serial id.
    auto data = std::make_shared<DefaultEntityData>(typeId);
    data->Position = position;
    ShowEntity(logic, "Default", 100, std::move(data));
}

}  // namespace KivGF
