// Registration of the level's marker components, so level scenes can place them.
#include "gameplay/PlayerBornPosition.h"
#include "gameplay/Upgrader.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {
namespace {
const auto kUpgrader = Engine::RegisterComponent<Upgrader>("Upgrader");
const auto kBorn = Engine::RegisterComponent<PlayerBornPosition>("PlayerBornPosition");
}  // namespace
}  // namespace KivGF
