#pragma once
// Runs the routines of a world: resumes each when its wait is over, nested routines innermost first.
// A routine that is stopped while it runs is destroyed only after it suspends.
#include <cstdint>
#include <vector>

#include "platform/engine/object/Object.h"
#include "platform/engine/time/Routine.h"

namespace Engine {

class Component;
class World;

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : _world(world) {}
    ~RoutineScheduler();

    uint64_t Start(Component& owner, Routine routine);
    void Stop(uint64_t id);
    void StopAll(const Component& owner);
    // Resumes what is ready: the normal pass after Update, the end-of-frame pass after rendering.
    void Resume(bool endOfFrame);
    size_t Count() const;

private:
    struct Entry {
        uint64_t id;
        Ref<Component> owner;
        Routine::Handle root;
        bool stopped = false;
    };
    bool Advance(size_t index, bool endOfFrame);  // false once the routine has finished or stopped
    bool Ready(Routine::promise_type& p, bool endOfFrame) const;
    void Sweep();

    World& _world;
    std::vector<Entry> _entries;
    uint64_t _nextId = 1;
    int _depth = 0;  // >0 while resuming; destruction waits
};

}  // namespace Engine
