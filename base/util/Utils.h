#pragma once
// Attaching components to named objects of the loaded scenes, all static.
#include <string_view>
#include <vector>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace KivGF {

class Utils {
public:
    // A new T on the object found by name: with rootGo, the descendant at the path `name` below rootGo
    // (inactive ones included); without, the active scene object of that name. Null when there is none.
    template <class T>
    static T* AddComponentToSingleGoInScene(std::string_view name, Engine::GameObject* rootGo = nullptr) {
        Engine::GameObject* go = FindGo(name, rootGo);
        return go ? go->AddComponent<T>() : nullptr;
    }

    // A new T on each direct child of the object found as above; empty when there is no such object.
    template <class T>
    static std::vector<T*> AddComponentToGrounpGoInScene(std::string_view rootName,
                                                         Engine::GameObject* rootGo = nullptr) {
        return AddComponetToChildren<T>(FindGo(rootName, rootGo));
    }

    // A new T on each direct child of root, in child order; empty for a null root.
    template <class T>
    static std::vector<T*> AddComponetToChildren(Engine::GameObject* root) {
        std::vector<T*> added;
        // The children are listed first: a new component's Awake may add or move children.
        for (Engine::GameObject* child : Children(root)) added.push_back(child->AddComponent<T>());
        return added;
    }

private:
    static Engine::GameObject* FindGo(std::string_view name, Engine::GameObject* rootGo);
    static std::vector<Engine::GameObject*> Children(Engine::GameObject* root);
};

}  // namespace KivGF
