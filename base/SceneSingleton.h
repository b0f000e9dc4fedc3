#pragma once
// The one instance of a scene component type for the whole process. `Instance()` takes the live T in
// the loaded scenes, or creates one on a new object named after the type and keeps that object across
// scene loads; a T found in a scene is left where it is. A new World forgets the instance.
//
// Creation is the type's only hook: a derived type with a creation step of its own overrides Awake and
// calls SceneSingleton<T>::Awake() first.
#include <string>
#include <typeinfo>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/ProcessWide.h"

namespace KivGF {

// "KivGameAnalytics" for KivGF::KivGameAnalytics: the type's name without its namespaces.
std::string SceneSingletonTypeName(const std::type_info& type);

template <class T>
class SceneSingleton : public Engine::Component {
public:
    static T* Instance() {
        if (T* live = Slot()->Get()) return live;
        T* found = Engine::GameObject::FindObjectOfType<T>();
        if (!found) {
            Engine::GameObject* go = Engine::GameObject::Create(SceneSingletonTypeName(typeid(T)));
            found = go->AddComponent<T>();
            Engine::GameObject::DontDestroyOnLoad(go);
        }
        Slot() = Engine::Ref<T>(found);
        return found;
    }

    void Awake() override { Slot() = Engine::Ref<T>(static_cast<T*>(this)); }

protected:
    SceneSingleton() = default;

private:
    static Engine::ProcessWide<Engine::Ref<T>>& Slot() {
        static Engine::ProcessWide<Engine::Ref<T>> instance;
        return instance;
    }
};

}  // namespace KivGF
