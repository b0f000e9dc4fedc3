/*
 * Builds the object tree, keeps its active state and searches it. A root is owned by its scene and
 * a child by its parent, so only the root's scene id counts and other objects walk up to it.
 * Changes of the active flag go through RefreshActivation, which updates the cached state of the
 * subtree and then hands the objects that flipped to the World. The searches by name and tag share
 * one depth-first walk over the loaded scenes.
 */
#include "platform/engine/object/GameObject.h"

#include <cassert>

#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneSystem.h"

namespace Engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {
    auto t = std::unique_ptr<Transform>(new Transform());
    _transform = t.get();
    t->_gameObject = this;
    // The Transform goes in directly, not through Attach, so the World gets no ComponentAttached
    // call for it.
    _components.push_back(std::move(t));
}

GameObject::~GameObject() {
    _children.clear();  // children go first, so their transforms never see a dead parent
    _components.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto& world = World::Current();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    if (parent) {
        go->_parent = &parent->gameObject();
        go->_parent->_children.push_back(std::move(owned));
    } else {
        SceneData* scene = world.scenes().Get(world.scenes().activeId());
        assert(scene);
        go->_sceneId = scene->id;
        scene->roots.push_back(std::move(owned));
    }
    go->transform().Invalidate();
    // Must follow the placement above: the refresh climbs to the root for a scene id. The cached
    // state starts as false, so a new object under an active parent counts as a flip, and one
    // under an inactive parent does not.
    go->RefreshActivation();
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> c, uint8_t callbacks) {
    Component* raw = c.get();
    // Set before the World hears of the component, so that code reached from there can already use
    // its object.
    raw->_gameObject = this;
    _components.push_back(std::move(c));
    World::Current().ComponentAttached(raw, callbacks);
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
        Log::Error("Unknown component type '{0}' on '{1}'.", typeName, _name);
        return nullptr;
    }
    return type->add(*this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {0} of '{1}' is outside 0..31.", layer, _name);
        return;
    }
    if (_layer == layer) return;
    _layer = layer;
    _transform->ListIfWatched();  // what mirrors the object (its physics filter) hears of it
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    RefreshActivation();
}

void GameObject::RefreshActivation() {
    const GameObject* root = this;
    while (root->_parent) root = root->_parent;
    const bool placed = root->_sceneId != 0;  // objects still being built belong to no scene
    const bool parentActive = _parent ? _parent->_activeInHierarchy : true;
    std::vector<std::pair<GameObject*, bool>> flips;
    // The whole subtree gets its new state before the World acts on any flip, so callbacks never
    // see it half updated. Switching on a parent whose child has its own flag off lists the parent
    // alone.
    Refresh(*this, placed && parentActive, flips);
    if (!flips.empty()) World::Current().ApplyActivation(flips);
}

void GameObject::Refresh(GameObject& go, bool parentActive,
                         std::vector<std::pair<GameObject*, bool>>& flips) {
    const bool now = parentActive && go._activeSelf;
    if (now != go._activeInHierarchy) flips.emplace_back(&go, now);
    go._activeInHierarchy = now;
    for (auto& child : go._children) Refresh(*child, now, flips);
}

Scene GameObject::scene() const {
    const GameObject* g = this;
    while (g->_parent) g = g->_parent;
    return Scene(g->_sceneId);
}

void GameObject::VisitAll(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    std::function<bool(GameObject&)> walk = [&](GameObject& g) {
        // True here skips this branch but lets the search go on; false from the visitor ends the
        // whole walk.
        if (!includeInactive && !g._activeInHierarchy) return true;
        if (!visit(g)) return false;
        // Indexing with a fresh size each turn stays valid if the visitor appends a child and the
        // vector reallocates.
        for (size_t i = 0; i < g._children.size(); ++i)
            if (!walk(*g._children[i])) return false;
        return true;
    };
    for (auto& scene : World::Current().scenes().all()) {
        if (scene->unloading) continue;
        for (size_t i = 0; i < scene->roots.size(); ++i)
            if (!walk(*scene->roots[i])) return;
    }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    const bool rooted = nameOrPath.front() == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos && !rooted) {
        GameObject* found = nullptr;
        VisitAll(false, [&](GameObject& g) {
            if (g._name == nameOrPath) found = &g;
            return found == nullptr;
        });
        return found;
    }
    // A path: the first segment is a root (or, unrooted, any active object), the rest below it.
    const std::string_view head = nameOrPath.substr(0, slash);
    // "Level/Walls" splits into head "Level" and rest "Walls". "/Level" also comes this way, with
    // an empty rest, because its match must be a root.
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    GameObject* found = nullptr;
    VisitAll(false, [&](GameObject& g) {
        if (rooted && g._parent) return true;
        if (g._name != head) return true;
        Transform* t = rest.empty() ? &g.transform() : g.transform().Find(rest);
        // The walk only vouches for the head, so the object at the end of the path is checked as
        // well. If it is missing or inactive, the search moves on to the next object named like
        // the head.
        if (t && t->gameObject()._activeInHierarchy) found = &t->gameObject();
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    VisitAll(false, [&](GameObject& g) {
        if (g._tag == tag) found = &g;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    VisitAll(false, [&](GameObject& g) {
        if (g._tag == tag) out.push_back(&g);
        return true;
    });
    return out;
}

void GameObject::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // A child is owned by its parent and not by a scene, so it cannot be moved on its own.
    if (go->_parent) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '{0}' has a parent.", go->_name);
        return;
    }
    auto& scenes = World::Current().scenes();
    SceneManager::MoveGameObjectToScene(go, Scene(scenes.keptId()));
}

}  // namespace Engine
