#include "gameplay/UpgradeType.h"

#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {
namespace {
// Assets name the upgrade by its name ("UpgradeType": "Capacity" on a collection).
const bool kNames = Engine::RegisterEnum<UpgradeType>({{"None", UpgradeType::None},
                                                       {"Speed", UpgradeType::Speed},
                                                       {"Scale", UpgradeType::Scale},
                                                       {"Capacity", UpgradeType::Capacity}});
}  // namespace
}  // namespace KivGF
