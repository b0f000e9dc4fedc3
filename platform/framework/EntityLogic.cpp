/*
 * Maps an entity's visibility onto its object's own active flag, leaving Available() as it is.
 */
#include "platform/framework/EntityLogic.h"

#include "platform/engine/object/GameObject.h"

namespace Framework {

bool EntityLogic::Visible() const {
    return gameObject().activeSelf();
}

void EntityLogic::SetVisible(bool visible) {
    gameObject().SetActive(visible);
}

}  // namespace Framework
