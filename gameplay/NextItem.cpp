#include "gameplay/NextItem.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kNextItem = Engine::RegisterComponent<NextItem>("NextItem").Field("Language", &NextItem::Language);
}  // namespace

void NextItem::OnActive() {
    // It rises out of the ground and can be swallowed.
    _active = true;
    glm::vec3 p = transform().localPosition();
    p.y = 0.2f;
    transform().SetLocalPosition(p);
    gameObject().SetActive(true);
}

}  // namespace KivGF
