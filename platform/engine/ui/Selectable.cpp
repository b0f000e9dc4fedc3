/*
 * Decides whether a control may be used right now from its own switch, its active state and the
 * canvas groups, asked afresh on each call.
 */
#include "platform/engine/ui/Selectable.h"

#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace Engine {

namespace {
const auto kSelectable =
    RegisterComponent<Selectable>("Selectable").Field("interactable", &Selectable::interactable);
}  // namespace

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

}  // namespace Engine
