#pragma once
// How the game asks for entities: which logic class, group and priority each kind uses, and serial ids.
// Shows are asynchronous; a requester that needs the shown entity listens to the entity service's
// show-success event and recognises its own requests by the record's class and Sender.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "gameplay/UpgradeType.h"

#include "platform/framework/EntityLogicType.h"
#include "platform/framework/UserDataBase.h"

namespace KivGF {

class DefaultEntityData;
class EffectData;
class Entity;
class EntityData;
class MoneyEntityData;

class EntityExtension {
public:
    // -1, -2, -3, ...: never reused within a run.
    static int GenerateSerialId();
    // A request without data or with a type id missing from the entity table is dropped with a warning.
    static void ShowEntity(Framework::EntityLogicType logicType, const std::string& entityGroup, int priority,
                           std::shared_ptr<EntityData> data);
    static void ShowMover(std::shared_ptr<DefaultEntityData> data);
    static void ShowPlayer(std::shared_ptr<DefaultEntityData> data);
    static void ShowMoney(std::shared_ptr<MoneyEntityData> data);
    static void ShowEffect(std::shared_ptr<EffectData> data);
    // The logic of the shown entity with that id, or null.
    static Entity* GetGameEntity(int entityId);
    static void HideEntity(Entity& entity);
    static void AttachEntity(Entity& entity, int ownerId, const std::string& parentTransformPath,
                             Framework::UserDataPtr userData = nullptr);

    // The boost item of a Capacity or Scale upgrade at the position; any other type shows nothing and
    // takes no serial id.
    static void ShowIncreaseEntity(UpgradeType upgradeType, const glm::vec3& position);

    static constexpr int kMoverTypeId = 1000;
    static constexpr int kPlayerTypeId = 2000;
    static constexpr int kEffectTypeId = 3000;
    static constexpr int kMoneyTypeId = 4000;
    static constexpr int kMoneyHudTypeId = 4001;
    static constexpr int kIncreaseCapacityTypeId = 4002;
    static constexpr int kIncreaseScaleTypeId = 4003;
};

}  // namespace KivGF
