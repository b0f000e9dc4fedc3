#include "gameplay/DropInHoleAble.h"

#include "platform/engine/object/GameObject.h"

namespace KivGF {

void DropInHoleAble::ActiveRigidBody() {
    if (!BeforeActive()) {
        _active = true;
        _dead = false;
        gameObject().SetActive(true);
    }
    OnActive();
}

}  // namespace KivGF
