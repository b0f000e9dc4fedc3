#pragma once
// Which logic class a show request puts on the entity's object: EntityLogicType::Of<PlayerEntity>().
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/engine/object/GameObject.h"
#include "platform/framework/EntityLogic.h"
#include "platform/framework/TypeName.h"

namespace Framework {

struct EntityLogicType {
    std::type_index type = typeid(void);
    EntityLogic* (*add)(Engine::GameObject&) = nullptr;

    template <class T>
    static EntityLogicType Of() {
        static_assert(std::is_base_of_v<EntityLogic, T> && !std::is_abstract_v<T>);
        return {typeid(T), [](Engine::GameObject& go) -> EntityLogic* { return go.AddComponent<T>(); }};
    }
    explicit operator bool() const { return add != nullptr; }
    std::string Name() const { return TypeName(type); }
    // The logic of this class already on the object (a template may carry it), or null.
    EntityLogic* FindOn(const Engine::GameObject& go) const {
        for (auto& c : go.components()) {
            Engine::Component& component = *c;
            if (std::type_index(typeid(component)) == type) return static_cast<EntityLogic*>(&component);
        }
        return nullptr;
    }
};

}  // namespace Framework
