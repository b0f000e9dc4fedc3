/*
 * Accepts analytics events for the current world, appends each as JSON to a file and keeps it in
 * memory. The public overloads reduce their arguments to a list of parts or an optional value,
 * Progression and Design fill an event from these, and both end in Receive. The state lives in a
 * world service, not in the component, so the static calls need no instance. Initialize has to
 * come first, because Receive drops events until then.
 */
#include "platform/analytics/GameAnalytics.h"

#include <fstream>

#include "platform/analytics/GameAnalyticsEvents.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace Analytics {

namespace {

const auto kGameAnalytics = Engine::RegisterComponent<GameAnalytics>("GameAnalytics");
const auto kEvents = Engine::RegisterComponent<GameAnalyticsEvents>("GA_SpecialEvents");

// The service's state in one world.
class Service : public Engine::WorldService {
public:
    // Only the path is formed here; the file is opened when an event is written.
    explicit Service(Engine::World& world) : file(world.dataDir() / GameAnalytics::kEventsFile) {}
    std::filesystem::path file;
    bool initialized = false;
    bool writeFailed = false;
    std::vector<AnalyticsEvent> received;
};

Service& State() {
    // Looked up on each call and not cached, so a call works on whichever world is current.
    return Engine::World::Current().Service<Service>();
}

void Receive(AnalyticsEvent event) {
    Service& s = State();
    // Early events are dropped, not queued, so a later Initialize does not bring them back.
    if (!s.initialized) {
        Engine::Log::Warning("GameAnalytics: not initialised; event dropped: {0}", event.ToJson());
        return;
    }
    // Append mode keeps the lines of earlier events and runs, and binary mode stops the line end
    // from being translated on Windows.
    std::ofstream out(s.file, std::ios::app | std::ios::binary);
    out << event.ToJson() << '\n';
    // The stream buffers its output, so a write error may surface only at the flush; the test has
    // to come after it.
    out.flush();
    // The flag limits the error to one log entry per world, however many later writes fail.
    if (!out && !s.writeFailed) {
        s.writeFailed = true;
        Engine::Log::Error("GameAnalytics: cannot append to {0}; events are kept in memory only.",
                           s.file.string());
    }
    // Reached after a failed write too, so memory holds each accepted event. The move comes last
    // because the event is still needed for the JSON above.
    s.received.push_back(std::move(event));
}

void Progression(ProgressionStatus status, std::vector<std::string> parts, int score) {
    AnalyticsEvent e;
    e.category = AnalyticsEvent::Category::Progression;
    e.status = status;
    e.parts = std::move(parts);
    e.score = score;
    Receive(std::move(e));
}

void Design(const std::string& name, std::optional<float> value) {
    AnalyticsEvent e;
    e.category = AnalyticsEvent::Category::Design;
    e.eventId = name;
    e.value = value;
    Receive(std::move(e));
}

}  // namespace

void GameAnalytics::Initialize() {
    Service& s = State();
    if (s.initialized) {
        Engine::Log::Warning("GameAnalytics: already initialised.");
        return;
    }
    // A missing object only causes a warning; initialisation goes on and events are accepted.
    if (!Engine::GameObject::FindObjectOfType<GameAnalytics>())
        Engine::Log::Warning("GameAnalytics: no GameAnalytics object in the scene.");
    s.initialized = true;
    Engine::Log::Debug("GameAnalytics: initialised.");
}

bool GameAnalytics::IsInitialized() {
    return State().initialized;
}

void GameAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                        int score) {
    Progression(status, {progression01}, score);
}

void GameAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                        const std::string& progression02, int score) {
    Progression(status, {progression01, progression02}, score);
}

void GameAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                        const std::string& progression02, const std::string& progression03,
                                        int score) {
    Progression(status, {progression01, progression02, progression03}, score);
}

void GameAnalytics::NewDesignEvent(const std::string& eventName) {
    // An empty optional is not the same as 0: the JSON then has no value key.
    Design(eventName, std::nullopt);
}

void GameAnalytics::NewDesignEvent(const std::string& eventName, float eventValue) {
    Design(eventName, eventValue);
}

// The reference is to the live list, so later events appear in it and may invalidate iterators and
// element references.
const std::vector<AnalyticsEvent>& GameAnalytics::Received() {
    return State().received;
}

}  // namespace Analytics
