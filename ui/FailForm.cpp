/*
 * Registers FailForm by name as a component based on UGuiForm.
 */
#include "ui/FailForm.h"

#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kFailForm = Engine::RegisterComponent<FailForm>("FailForm").Base<UGuiForm>();
}  // namespace

}  // namespace KivGF
