#pragma once
// How the game asks for entities: which logic class, group and priority each kind uses, and serial ids.
// Shows are asynchronous; a requester that needs the shown entity listens to the entity service's
// show-success event and recognises its own requests by the record's class and Sender.
#include <memory>
#include <string>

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

    static constexpr int kMoverTypeId = 1000;
    static constexpr int kPlayerTypeId = 2000;
    static constexpr int kEffectTypeId = 3000;
    static constexpr int kMoneyTypeId = 4000;
    static constexpr int kMoneyHudTypeId = 4001;
};

}  // namespace KivGF
