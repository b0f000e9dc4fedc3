/*
 * Keeps handler registrations by event id and a queue of fired events, and passes each event to
 * the handlers registered for its id. Fire only queues; the Update hook set up in the constructor
 * later drains the queue through Deliver, while FireNow calls Deliver at once. Registrations are
 * shared pointers, so the map and a delivery in progress see the same alive flag.
 */
#include "platform/framework/EventPool.h"

#include <exception>
#include <utility>

#include "platform/engine/io/Log.h"
#include "platform/framework/GameEntry.h"

namespace Framework {

namespace {
// Starting at 1 leaves 0 free for EventSubscription to mean that it holds no subscription.
uint64_t g_nextPoolSerial = 1;  // never reset: a serial must not come back in a later world
}

// ===================================================================================================
// [SECTION] subscriptions
// ===================================================================================================

EventPool::EventPool(Engine::World& world) : _world(world), _serial(g_nextPoolSerial++) {
    _hook = _world.AddHook(
        Engine::FramePhase::Update, [this] { Update(); }, Engine::HookOrder::Events);
}

EventPool::~EventPool() = default;

void EventPool::Subscribe(int id, EventHandler handler) {
    if (!handler) {
        Engine::Log::Error("Event handler for event '{0}' is invalid.", id);
        return;
    }
    auto reg = std::make_shared<Registration>();
    reg->handler = std::move(handler);
    _handlers[id].push_back(std::move(reg));
}

bool EventPool::Unsubscribe(int id, const EventHandler& handler) {
    auto it = _handlers.find(id);
    if (it == _handlers.end()) return false;
    auto& list = it->second;
    // Searches from the back, so of several equal registrations the newest goes and the others
    // keep their call order.
    for (auto r = list.rbegin(); r != list.rend(); ++r) {
        if ((*r)->handler == handler) {
            (*r)->alive = false;  // a delivery in progress skips it from now on
            // A reverse iterator's base is one past its element, so the step with next is needed:
            // in a list of three, rbegin gives index 2, not the end.
            list.erase(std::next(r).base());
            if (list.empty()) _handlers.erase(it);
            return true;
        }
    }
    return false;
}

bool EventPool::Check(int id, const EventHandler& handler) const {
    auto it = _handlers.find(id);
    if (it == _handlers.end()) return false;
    for (auto& r : it->second)
        if (r->handler == handler) return true;
    return false;
}

int EventPool::Count(int id) const {
    auto it = _handlers.find(id);
    return it == _handlers.end() ? 0 : static_cast<int>(it->second.size());
}

int EventPool::HandlerCount() const {
    int n = 0;
    for (const auto& [id, list] : _handlers) n += static_cast<int>(list.size());
    return n;
}

int EventPool::EventCount() const {
    return static_cast<int>(_queue.size());
}

// ===================================================================================================
// [SECTION] delivery
// ===================================================================================================

void EventPool::Fire(const void* sender, Pooled<GameEventArgs> e) {
    if (!e) {
        Engine::Log::Error("Event is invalid.");
        return;
    }
    // An event fired in frame 10 is stamped 10; an Update in frame 10 leaves it queued and one in
    // frame 11 delivers it.
    _queue.push_back({sender, std::move(e), _world.clock.frameCount});
}

void EventPool::FireNow(const void* sender, Pooled<GameEventArgs> e) {
    if (!e) {
        Engine::Log::Error("Event is invalid.");
        return;
    }
    Deliver(sender, *e);
}

void EventPool::Deliver(const void* sender, const GameEventArgs& e) {
    const int id = e.Id();
    auto it = _handlers.find(id);
    if (it == _handlers.end()) return;
    // A snapshot: handlers may subscribe and unsubscribe while they run.
    const auto snapshot = it->second;
    for (const auto& reg : snapshot) {
        // The flag is read just before each call, since an earlier handler in this loop may have
        // unsubscribed this one.
        if (!reg->alive) continue;
        try {
            reg->handler(sender, e);
        } catch (const std::exception& ex) {
            Engine::Log::Error("Event handler for event '{0}' failed: {1}", id, ex.what());
        } catch (...) {
            Engine::Log::Error("Event handler for event '{0}' failed.", id);
        }
    }
}

void EventPool::Update() {
    const int64_t now = _world.clock.frameCount;
    // Events fired during this delivery carry this frame's number and wait for the next frame.
    while (!_queue.empty() && _queue.front().frame < now) {
        // Taken off the queue before delivery, so handlers can fire more events and EventCount no
        // longer includes this one. The local owns the arguments until the end of this pass.
        Queued q = std::move(_queue.front());
        _queue.pop_front();
        Deliver(q.sender, *q.args);
    }
}

}  // namespace Framework
