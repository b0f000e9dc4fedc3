/*
 * Returns the cached transform while it is alive, and otherwise creates a new object under the
 * framework root and caches that.
 */
#include "platform/framework/InstanceRoot.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/framework/GameEntry.h"

namespace Framework {

Engine::Transform& InstanceRoot::Get() {
    if (Engine::Transform* alive = _root.Get()) return *alive;
    auto* go = Engine::GameObject::Create(_name, &GameEntry::Root().transform());
    _root = &go->transform();
    return go->transform();
}

}  // namespace Framework
