/*
 * Registers GameForm by name as a component based on UGuiForm.
 */
#include "ui/GameForm.h"

#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kGameForm = Engine::RegisterComponent<GameForm>("GameForm").Base<UGuiForm>();
}  // namespace

}  // namespace KivGF
