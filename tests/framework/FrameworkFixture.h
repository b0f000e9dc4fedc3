#pragma once
// Helpers of the framework tests: a world on the framework's fixture assets, and a log of the events
// of one class as they are delivered.
#include <filesystem>
#include <vector>

#include "platform/engine/World.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/GameEntry.h"

namespace FrameworkTest {

// "Assets/GameMain/..." names tests/fixtures/framework/GameMain/...
inline Engine::WorldOptions Options(std::filesystem::path dataDir = {}) {
    Engine::WorldOptions o;
    o.assetRoot = std::filesystem::path(HOLE_TEST_FIXTURES) / "framework";
    o.dataDir = std::move(dataDir);
    return o;
}

constexpr double kFrame = 1.0 / 60;

// Copies of every delivered event of class T, with the frame each arrived in.
template <class T>
class EventLog {
public:
    EventLog()
        : _subscription(T::EventId, [this](const void* sender, const Framework::GameEventArgs& e) {
              events.push_back(static_cast<const T&>(e));
              senders.push_back(sender);
              frames.push_back(Engine::World::Current().clock.frameCount);
          }) {}
    std::vector<T> events;
    std::vector<const void*> senders;
    std::vector<int64_t> frames;
    size_t size() const { return events.size(); }
    const T& last() const { return events.back(); }

private:
    Framework::EventSubscription _subscription;
};

}  // namespace FrameworkTest
