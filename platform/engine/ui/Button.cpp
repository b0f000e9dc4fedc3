/*
 * Registers the button on top of Selectable and passes each click to the subscribers of onClick.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
const auto kButton = RegisterComponent<Button>("Button").Base<Selectable>();
}  // namespace

void Button::OnPointerClick() {
    onClick.Invoke();
}

}  // namespace Engine
