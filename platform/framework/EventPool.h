#pragma once
// The event pool: handlers subscribe to an event id, and whoever raises an event hands over arguments
// taken from the reference pool. `FireNow` delivers on the caller's stack; `Fire` queues and delivers
// on the next frame, in the framework's update after the components' Update, in the order fired.
// Arguments go back to the reference pool (and are cleared) once every handler has seen them.
//
// A handler subscribed twice is two registrations and is called twice; Unsubscribe takes out one. A
// handler taken out while an event is being delivered is not called for the rest of that delivery; one
// added meanwhile hears the next event. A handler that throws is logged and delivery goes on.
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/World.h"
#include "platform/engine/object/Delegate.h"
#include "platform/framework/GameEventArgs.h"

namespace Framework {

// `sender` is whoever raised the event (a service or a component), compared by address only.
using EventHandler = Engine::Delegate<void(const void* sender, const GameEventArgs& e)>;

class EventPool : public Engine::WorldService {
public:
    explicit EventPool(Engine::World& world);
    ~EventPool() override;

    void Subscribe(int id, EventHandler handler);
    // Takes out the last registration equal to `handler`; false when there is none.
    bool Unsubscribe(int id, const EventHandler& handler);
    bool Check(int id, const EventHandler& handler) const;
    int Count(int id) const;   // registrations for the id
    int EventCount() const;    // events fired and not yet delivered
    int HandlerCount() const;  // registrations for every id

    void Fire(const void* sender, Pooled<GameEventArgs> e);
    void FireNow(const void* sender, Pooled<GameEventArgs> e);

    // Unique per pool for the life of the process, so a subscription can tell its pool from a later
    // world's.
    uint64_t serial() const { return _serial; }

private:
    struct Registration {
        EventHandler handler;
        bool alive = true;
    };
    struct Queued {
        const void* sender;
        Pooled<GameEventArgs> args;
        int64_t frame;  // the frame it was fired in
    };
    void Deliver(const void* sender, const GameEventArgs& e);
    void Update();

    Engine::World& _world;
    Engine::HookHandle _hook;
    uint64_t _serial;
    std::unordered_map<int, std::vector<std::shared_ptr<Registration>>> _handlers;
    std::deque<Queued> _queue;
};

}  // namespace Framework
