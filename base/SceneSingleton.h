#pragma once
// The one instance of a scene component type for the whole process, with two accessors:
//  - `Instance()` creates when absent: the registered instance; else the live T in the loaded scenes,
//    left where it is; else a new T on a new object named after the type, kept across scene loads. Never
//    null. A type with its own way of finding or making itself declares a static `CreateInstance()`.
//  - `TryInstance()` may be absent: the registered instance, or null. It never searches and never creates.
// A type that only its owner may add (a designer's scene object, the SDK object) is a
// `SceneSingleton<T, SingletonCreation::ByOwner>` and has `TryInstance()` only.
//
// Creation registers the instance: that is the type's only hook, so a derived type with a creation step of
// its own overrides Awake and calls SceneSingleton::Awake() first. A new World forgets the instance.
#include <string>
#include <typeinfo>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/ProcessWide.h"

namespace KivGF {

// "KivGameAnalytics" for KivGF::KivGameAnalytics: the type's name without its namespaces.
std::string SceneSingletonTypeName(const std::type_info& type);

enum class SingletonCreation {
    OnFirstUse,  // Instance() makes one when there is none
    ByOwner,     // only its owner adds it; there is no creating accessor
};

template <class T, SingletonCreation Creation = SingletonCreation::OnFirstUse>
class SceneSingleton : public Engine::Component {
public:
    static T* Instance() requires(Creation == SingletonCreation::OnFirstUse) {
        if (T* live = TryInstance()) return live;
        T* made = T::CreateInstance();
        Slot() = Engine::Ref<T>(made);
        return made;
    }
    static T* TryInstance() { return Slot()->Get(); }

    void Awake() override { Register(); }

protected:
    SceneSingleton() = default;

    // Makes this the instance; for a type that must be found from the moment it is constructed.
    void Register() { Slot() = Engine::Ref<T>(static_cast<T*>(this)); }

    // The default way Instance() finds or makes the one T.
    static T* CreateInstance() {
        if (T* found = Engine::GameObject::FindObjectOfType<T>()) return found;
        Engine::GameObject* go = Engine::GameObject::Create(SceneSingletonTypeName(typeid(T)));
        T* made = go->AddComponent<T>();
        Engine::GameObject::DontDestroyOnLoad(go);
        return made;
    }

private:
    static Engine::ProcessWide<Engine::Ref<T>>& Slot() {
        static Engine::ProcessWide<Engine::Ref<T>> instance;
        return instance;
    }
};

}  // namespace KivGF
