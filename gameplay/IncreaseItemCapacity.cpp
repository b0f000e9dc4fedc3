/*
 * Registers the capacity boost item and, after the base class has initialised, sets the boost it
 * offers to Capacity.
 */
#include "gameplay/IncreaseItemCapacity.h"

#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kItem = Engine::RegisterComponent<IncreaseItemCapacity>("IncreaseItemCapacity");
}  // namespace

void IncreaseItemCapacity::OnInit(const Framework::UserDataPtr& userData) {
    IncreaseItemEntity::OnInit(userData);
    UpgradeType = KivGF::UpgradeType::Capacity;
}

}  // namespace KivGF
