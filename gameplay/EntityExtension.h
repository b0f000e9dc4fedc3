#pragma once
// How the game asks for entities: which logic class, group and priority each kind uses, and serial ids.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "gameplay/UpgradeType.h"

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
    // The boost item of a Capacity or Scale upgrade at the position; any other type shows nothing and
    // takes no serial id.
    static void ShowIncreaseEntity(UpgradeType upgradeType, const glm::vec3& position);

    static constexpr int kMoverTypeId = 1000;
    static constexpr int kPlayerTypeId = 2000;
    static constexpr int kIncreaseCapacityTypeId = 4002;
    static constexpr int kIncreaseScaleTypeId = 4003;
};

}  // namespace KivGF
