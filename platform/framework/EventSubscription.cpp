/*
 * Ties one registration in the event pool to an object's lifetime, using the pool's serial both as
 * the mark of an active subscription and as the check that the pool is still the same one.
 */
#include "platform/framework/EventSubscription.h"

#include <utility>

#include "platform/engine/World.h"
#include "platform/framework/GameEntry.h"

namespace Framework {

EventSubscription::EventSubscription(int id, EventHandler handler) : _id(id), _handler(std::move(handler)) {
    EventPool& pool = GameEntry::Event();
    pool.Subscribe(_id, _handler);
    _poolSerial = pool.serial();
}

EventSubscription::EventSubscription(EventSubscription&& other) noexcept
    : _id(other._id), _handler(std::move(other._handler)), _poolSerial(std::exchange(other._poolSerial, 0)) {}

EventSubscription& EventSubscription::operator=(EventSubscription&& other) noexcept {
    if (this != &other) {
        // Must run before the members are overwritten, because unsubscribing needs the old id and
        // handler.
        Reset();
        _id = other._id;
        _handler = std::move(other._handler);
        _poolSerial = std::exchange(other._poolSerial, 0);
    }
    return *this;
}

void EventSubscription::Reset() {
    if (_poolSerial == 0) return;
    if (Engine::World::Exists()) {
        // Looks the pool up without creating one.
        EventPool* pool = Engine::World::Current().FindService<EventPool>();
        if (pool && pool->serial() == _poolSerial) pool->Unsubscribe(_id, _handler);
    }
    _poolSerial = 0;
}

}  // namespace Framework
