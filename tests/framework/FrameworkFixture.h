#pragma once
// Helpers of the framework tests: a world on the framework's fixture assets, and a log of the events
// of one class as they are delivered.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/EventSubscription.h"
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

// A folder of its own for one test, removed with everything in it when the test ends.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hole-framework-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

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
