/*
 * Pools a group's hidden instances per asset name, last in first out, through references that turn
 * null when an instance is destroyed elsewhere.
 */
#include "platform/framework/EntityGroup.h"

#include <algorithm>

#include "platform/engine/object/GameObject.h"

namespace Framework {

// A negative capacity becomes 0, which means that nothing is pooled.
EntityGroup::EntityGroup(std::string name, int instanceCapacity, Engine::Transform& root)
    : _name(std::move(name)), _capacity(std::max(0, instanceCapacity)), _root(&root) {}

int EntityGroup::PooledCount() const {
    int n = 0;
    for (auto& [asset, list] : _pool)
        for (auto& ref : list) n += ref ? 1 : 0;
    return n;
}

EntityLogic* EntityGroup::Take(const std::string& assetName) {
    auto it = _pool.find(assetName);
    if (it == _pool.end()) return nullptr;
    auto& list = it->second;
    while (!list.empty()) {
        Engine::Ref<EntityLogic> ref = list.back();
        list.pop_back();
        // Dead entries, and those whose object is already being destroyed, are discarded on the
        // way to a usable one.
        if (EntityLogic* alive = ref.Get(); alive && !alive->gameObject().IsDestroying()) return alive;
    }
    return nullptr;
}

void EntityGroup::Put(EntityLogic& instance) {
    // The capacity covers all assets together, and dead references do not count.
    if (PooledCount() >= _capacity) {
        Engine::Object::Destroy(&instance.gameObject());
        return;
    }
    _pool[instance.EntityAssetName()].emplace_back(&instance);
}

}  // namespace Framework
