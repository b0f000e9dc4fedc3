#pragma once
// A named group of entities ("Player", "Effect"...): the object its entities live under and the pool of
// its hidden instances, kept per template asset for reuse.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/object/Object.h"
#include "platform/engine/object/Transform.h"
#include "platform/framework/EntityLogic.h"

namespace Framework {

class EntityGroup {
public:
    EntityGroup(std::string name, int instanceCapacity, Engine::Transform& root);

    const std::string& Name() const { return _name; }
    // Hidden instances kept for reuse, all templates together; more are destroyed when hidden.
    int InstanceCapacity() const { return _capacity; }
    int PooledCount() const;
    Engine::Transform* Root() const { return _root.Get(); }

private:
    friend class EntityService;
    // A live pooled instance of the template, taken out of the pool, or null.
    EntityLogic* Take(const std::string& assetName);
    // Keeps a hidden instance, or destroys it when the pool is full.
    void Put(EntityLogic& instance);

    std::string _name;
    int _capacity;
    Engine::Ref<Engine::Transform> _root;
    std::map<std::string, std::vector<Engine::Ref<EntityLogic>>> _pool;
};

}  // namespace Framework
