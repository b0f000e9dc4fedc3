#pragma once
// A named thing in a scene: one Transform, a list of components, a tag, a layer and an active flag.
// A scene owns its root objects, an object owns its children and its components.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/object/Object.h"

namespace Engine {

class Component;
class Transform;
class Scene;

class GameObject final : public Object {
public:
    // A new active root object in the active scene, or a child of `parent`.
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer);

    Transform& transform() const { return *_transform; }
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);
    Scene scene() const;

    // --- components ---
    template <class T, class... A>
    T* AddComponent(A&&... args);
    // By registered type name; null (and an error in the log) when the name is unknown.
    Component* AddComponent(std::string_view typeName);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // --- look-ups ---
    // An active object with this name anywhere in the loaded scenes; a name with "/" is a path from a
    // root ("Level/Walls"); a leading "/" means the first segment must be a root.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Every component of type T in the loaded scenes, in hierarchy order.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Keeps the object (a root) when scenes load and unload.
    static void DontDestroyOnLoad(GameObject* root);

private:
    friend class Transform;
    friend class World;
    friend class SceneLoader;
    friend class SceneBuild;
    friend class SceneSystem;
    friend class SceneManager;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c, uint8_t callbacks);
    // Recomputes active-in-hierarchy of this subtree and runs the callbacks of what flipped.
    void RefreshActivation();
    static void Refresh(GameObject& go, bool parentActive, std::vector<std::pair<GameObject*, bool>>& flips);
    static void VisitAll(bool includeInactive, const std::function<bool(GameObject&)>& visit);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    int _sceneId = 0;  // meaningful on roots; children ask their root
    Transform* _transform = nullptr;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<Component>> _components;  // the Transform first
    std::vector<std::unique_ptr<GameObject>> _children;   // in sibling order
};

}  // namespace Engine

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Transform.h"

namespace Engine {

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned), Component::CallbacksOf<T>());
    return raw;
}

namespace detail {
// dynamic_cast<T*>(c), remembered per class: the cast walks the class tree on every call (the look-ups
// of a level's start touch every component of thousands of objects), yet its answer depends only on
// the class of the whole object, and where T sits inside an object of one class never changes.
template <class T>
T* CastComponent(Component* c) {
    struct Answer {
        const std::type_info* type;  // of the whole object
        std::ptrdiff_t offset;       // of its T from its Component; kNone when it has no T
    };
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    static constexpr int kRemembered = 64;  // classes per T; past them the cast is made every time
    // Plain storage, nothing to destroy: objects torn down at exit, after this thread's storage has
    // gone, still look components up.
    thread_local Answer answers[kRemembered];
    thread_local int count = 0;
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    for (int i = 0; i < count; ++i)
        if (answers[i].type == type)
            return answers[i].offset == kNone
                       ? nullptr
                       : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + answers[i].offset);
    T* t = dynamic_cast<T*>(c);
    if (count < kRemembered)
        answers[count++] = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNone};
    return t;
}
}  // namespace detail

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : _components)
        if (auto* t = detail::CastComponent<T>(c.get())) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (auto& c : _components)
        if (auto* t = detail::CastComponent<T>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : _children)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    GetComponents<T>(out);
    for (auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* g = this; g; g = g->_parent) {
        if (!includeInactive && !g->_activeInHierarchy) continue;
        if (auto* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    VisitAll(includeInactive, [&](GameObject& g) {
        found = g.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    VisitAll(includeInactive, [&](GameObject& g) {
        g.GetComponents<T>(out);
        return true;
    });
    return out;
}

}  // namespace Engine
