#pragma once
// How the game asks for entities: which logic class, group and priority each kind uses, and serial ids.
#include <memory>
#include <string>

#include "platform/framework/EntityLogicType.h"

namespace KivGF {

class DefaultEntityData;
class EntityData;

class EntityExtension {
public:
    // -1, -2, -3, ...: never reused within a run.
    static int GenerateSerialId();
    static void ShowEntity(Framework::EntityLogicType logicType, const std::string& entityGroup, int priority,
                           std::shared_ptr<EntityData> data);
    static void ShowMover(std::shared_ptr<DefaultEntityData> data);
    static void ShowPlayer(std::shared_ptr<DefaultEntityData> data);

    static constexpr int kMoverTypeId = 1000;
    static constexpr int kPlayerTypeId = 2000;
};

}  // namespace KivGF
