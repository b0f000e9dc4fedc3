#include "platform/engine/object/Object.h"

#include <cassert>
#include <vector>

#include "platform/engine/World.h"

namespace Engine {

namespace {

// The table is process-wide and generations only grow, so a Ref kept from an earlier World never
// finds an object of a later one.
using Slot = detail::ObjectSlot;

struct Table {
    std::vector<Slot> slots{1};  // slot 0 stays empty: it means null
    std::vector<uint32_t> free;
    int64_t nextId = 1;
};

Table& Objects() {
    static Table t;
    return t;
}

}  // namespace

namespace detail {
ObjectSlot* g_objectSlots = nullptr;  // Objects().slots, once there is one
uint32_t g_objectSlotCount = 0;
}  // namespace detail

Object::Object() {
    auto& t = Objects();
    _instanceId = t.nextId++;
    if (!t.free.empty()) {
        _slot = t.free.back();
        t.free.pop_back();
    } else {
        _slot = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
        detail::g_objectSlots = t.slots.data();
        detail::g_objectSlotCount = static_cast<uint32_t>(t.slots.size());
    }
    auto& s = t.slots[_slot];
    s.object = this;
    _generation = ++s.generation;
}

Object::~Object() {
    auto& t = Objects();
    auto& s = t.slots[_slot];
    assert(s.object == this);
    s.object = nullptr;
    ++s.generation;  // every Ref of this object now reads null
    t.free.push_back(_slot);
}

size_t Object::LiveCount() {
    const auto& t = Objects();
    return t.slots.size() - 1 - t.free.size();
}

void Object::Destroy(Object* obj, float delaySeconds) {
    if (!obj || !World::Exists()) return;
    World::Current().QueueDestroy(obj, delaySeconds);
}

}  // namespace Engine
