#pragma once
// The arguments of an event of the event pool. Every event class has one integer id, fixed for the
// whole run and the same in every run of the same build, computed at compile time from the class's
// name; subscribers use it:
//
//   class UserDataChangedEvent : public Framework::GameEventArgsOf<UserDataChangedEvent> {
//   public:
//       std::shared_ptr<UserData> Data;
//       void Clear() override { Data.reset(); }
//   };
//   GameEntry::Event().Subscribe(UserDataChangedEvent::EventId, handler);
//   auto e = Framework::ReferencePool::Acquire<UserDataChangedEvent>();
//   e->Data = data;
//   GameEntry::Event().Fire(this, std::move(e));
#include <cstdint>

#include "platform/framework/ReferencePool.h"

namespace Framework {

class GameEventArgs : public IReference {
public:
    virtual int Id() const = 0;
};

// A positive 31-bit FNV-1a hash of the class's qualified name as the compiler spells it (in the
// function's own name; clang 14, the fuzzing compiler, has no std::source_location with this library).
template <class T>
consteval int EventIdOf() {
    const char* name = __PRETTY_FUNCTION__;
    uint32_t hash = 2166136261u;
    for (; *name; ++name) {
        hash ^= static_cast<unsigned char>(*name);
        hash *= 16777619u;
    }
    return static_cast<int>(hash & 0x7fffffffu);
}

// The base of an event class: gives it its class-wide EventId.
template <class T>
class GameEventArgsOf : public GameEventArgs {
public:
    static constexpr int EventId = EventIdOf<T>();
    int Id() const final { return EventId; }
};

}  // namespace Framework
