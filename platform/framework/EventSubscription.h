#pragma once
// A subscription to the current world's event pool that takes itself out when it goes, so an owner that
// dies is never called back; one that outlives its world's pool takes out nothing from a later one.
// The subscriber owns it as a member. Move-only.
#include <cstdint>

#include "platform/framework/EventPool.h"

namespace Framework {

class EventSubscription {
public:
    EventSubscription() = default;
    // Subscribes `handler` to `id` in the current world's pool.
    EventSubscription(int id, EventHandler handler);
    ~EventSubscription() { Reset(); }
    EventSubscription(EventSubscription&& other) noexcept;
    EventSubscription& operator=(EventSubscription&& other) noexcept;
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;

    void Reset();
    explicit operator bool() const { return _poolSerial != 0; }

private:
    int _id = 0;
    EventHandler _handler;
    uint64_t _poolSerial = 0;
};

}  // namespace Framework
