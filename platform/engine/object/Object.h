#pragma once
// The base of everything that lives in a world and can be destroyed: game objects and their components.
// Every object has a slot in one table; a Ref to it keeps the slot's index and generation and reads null
// once the object is gone, so whoever may outlive a target holds a Ref, never a raw pointer.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Engine {

class Object;

namespace detail {
// The table behind every Ref: read inline, as Refs are followed many times a frame. Plain values,
// zero before any object exists, so a look-up at any time of the process is safe.
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
extern ObjectSlot* g_objectSlots;
extern uint32_t g_objectSlotCount;
}  // namespace detail

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process; never 0.
    int64_t GetInstanceID() const { return _instanceId; }

    // Destroys at the end of the frame (after `delaySeconds` of scaled time when given). A game object
    // goes with its children and components; a component goes alone.
    static void Destroy(Object* obj, float delaySeconds = 0.f);
    // Whether Destroy has been called and the object is waiting for the end of the frame.
    bool IsDestroying() const { return _destroying; }

    // Slot and generation behind the object's Refs.
    uint32_t HandleSlot() const { return _slot; }
    uint32_t HandleGeneration() const { return _generation; }
    // The live object in a slot of that generation, or null.
    static Object* Lookup(uint32_t slot, uint32_t generation) {
        if (slot >= detail::g_objectSlotCount) return nullptr;
        const detail::ObjectSlot& s = detail::g_objectSlots[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    // Objects alive in the process now, in every world and in none (a count that grows without end is
    // a leak).
    static size_t LiveCount();

protected:
    Object();

private:
    friend class World;
    friend class GameObject;
    int64_t _instanceId;
    uint32_t _slot;
    uint32_t _generation;
    bool _destroying = false;
};

// A weak handle: null once the target is destroyed. It never turns into a T* by itself: a raw pointer is
// taken with Get(), so that keeping one is visible where it happens.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            _slot = target->HandleSlot();
            _generation = target->HandleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return static_cast<T*>(GetObject()); }
    // The target as an Object, or null; needs no complete T, so a holder that only forward-declares T
    // can still test it or cross-cast it to an interface.
    Object* GetObject() const { return _slot ? Object::Lookup(_slot, _generation) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { _slot = _generation = 0; }

private:
    uint32_t _slot = 0;  // slot 0 is never used, so it stands for null
    uint32_t _generation = 0;
};

}  // namespace Engine
