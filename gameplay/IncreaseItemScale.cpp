/*
 * Registers the scale boost item and, after the base class has initialised, sets the boost it
 * offers to Scale.
 */
#include "gameplay/IncreaseItemScale.h"

#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kItem = Engine::RegisterComponent<IncreaseItemScale>("IncreaseItemScale");
}  // namespace

void IncreaseItemScale::OnInit(const Framework::UserDataPtr& userData) {
    IncreaseItemEntity::OnInit(userData);
    UpgradeType = KivGF::UpgradeType::Scale;
}

}  // namespace KivGF
