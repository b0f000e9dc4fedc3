#pragma once
// The base of every behaviour attached to a game object. Override what you need; the world calls it:
// Awake once when the object is first active, OnEnable/OnDisable as the component and its object switch,
// Start before the first frame it is enabled in, then Update, LateUpdate and FixedUpdate.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/object/Object.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
class Routine;

// A started routine; stops it through its component.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // --- lifecycle, called by the world ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // Told around a move of the object to another parent (or into the world, as a template's root is),
    // on the components of the moved object only. `keepLocal`: the object keeps its local placement,
    // not its world one.
    virtual void OnBeforeTransformParentChanged() {}
    virtual void OnTransformParentChanged(bool /*keepLocal*/) {}

    // --- routines ---
    // Runs the routine at once up to its first wait; later resumes come after the frame's Update.
    // Routines stop when their object is deactivated or the component is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // --- messages from native code ---
    // Receives the text messages that native code sends to this object's name under `method`.
    void RegisterMessage(std::string method, std::function<void(const std::string&)> handler);
    bool HandleMessage(const std::string& method, const std::string& argument);

    // Bits of the per-frame and trigger callbacks a type overrides, so the world only walks the
    // components that have work to do, and trigger events go only to components that hear them.
    enum Callback : uint8_t {
        kUpdate = 1,
        kLateUpdate = 2,
        kFixedUpdate = 4,
        kTriggerEnter = 8,
        kTriggerStay = 16,
        kTriggerExit = 32
    };
    template <class T>
    static constexpr uint8_t CallbacksOf() {
        using Trigger = void (Component::*)(Collider&);
        uint8_t bits = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) bits |= kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), Trigger>) bits |= kTriggerEnter;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), Trigger>) bits |= kTriggerStay;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), Trigger>) bits |= kTriggerExit;
        return bits;
    }
    // Whether the component's class overrides the callback.
    bool Overrides(Callback callback) const { return (_callbacks & callback) != 0; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class SceneBuild;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _startQueued = false;
    uint8_t _callbacks = 0;
    int _listIndex[3] = {-1, -1, -1};  // place in the world's per-callback lists
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> _messages;
};

}  // namespace Engine

#include "platform/engine/object/GameObject.h"

namespace Engine {

inline Transform& Component::transform() const {
    return _gameObject->transform();
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace Engine
