/*
 * Writes one tab-separated row of memory, object and frame-time figures for each level left
 * behind, so that growth over a long run shows up from row to row. AfterFrame gathers frame times
 * and notices when the shown level number changes, but holds the row back until the next level is
 * in play. WriteRow then takes the counts at that moment, and the frame figures start again for
 * the next row. Open must come first, as it creates the file and its heading.
 */
#include "app/SoakLog.h"

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/timer/TimeModule.h"
#include "controller/Game.h"
#include "gameplay/UserComponent.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/SceneSystem.h"
#include "platform/engine/time/RoutineScheduler.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/TypeName.h"
#include "platform/tween/Tween.h"

namespace {

// The columns stand in the same order as the values in WriteRow; add or move one in both places.
constexpr const char* kHeader =
    "level\tname\tseconds\trss_mb\theap_mb\tobjects\tscene_objects\tscenes\tentities\tpooled_entities\t"
    "pooled_refs\trefs_in_use\topen_files\ttweens\ttimers\troutines\thandlers\tframe_ms\tslowest_frame_ms\t"
    "groups\n";

// The second field of statm is the resident size in pages: 25600 pages of 4096 bytes make 100 MB.
// If the file can't be read the result is 0.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Bytes the allocator has handed out and not had back: what a leak makes grow, whatever the allocator
// keeps mapped for later.
double HeapMegabytes() {
    // mallinfo2 has size_t fields, where the int fields of mallinfo would wrap on a heap beyond 2
    // GB.
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

int OpenFiles() {
    // The error code keeps a failed read from throwing. If the directory can't be opened the
    // result is -1.
    std::error_code ec;
    int n = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec);
         !ec && it != std::filesystem::end(it); it.increment(ec))
        ++n;
    return n - 1;  // the iterator's own
}

// Counts the node itself too, so a root with two childless children gives 3.
int CountTree(const Engine::Transform& t) {
    int n = 1;
    for (int i = 0; i < t.childCount(); ++i) n += CountTree(*t.GetChild(i));
    return n;
}

// "Group/Class=N ...": the shown entities by group and logic class.
std::string EntitiesByGroup() {
    // The map sorts the names, so the same groups appear in the same order in every row and rows
    // can be compared.
    std::map<std::string, int> groups;
    for (Framework::EntityLogic* e : Framework::GameEntry::Entity().GetAllLoadedEntities())
        ++groups[e->EntityGroupName() + "/" + Framework::TypeName(typeid(*e))];
    std::string text;
    for (const auto& [name, count] : groups)
        text += fmt::format("{}{}={}", text.empty() ? "" : " ", name, count);
    return text;
}

bool Playing() {
    KivGF::Game* game = KivGF::Game::TryInstance();
    return game && game->Fsm && game->Fsm->CurrentStateKey() == KivGF::GameFsmState::GameFsmStatePlaying;
}

}  // namespace

std::unique_ptr<SoakLog> SoakLog::Open(const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::trunc);
    // Flushing the heading at once makes an unwritable path fail here, with null and `error` set,
    // rather than at the first row.
    if (out) out << kHeader << std::flush;
    if (!out) {
        error = "cannot write the soak log " + path;
        return nullptr;
    }
    return std::unique_ptr<SoakLog>(new SoakLog(std::move(out)));
}

void SoakLog::AfterFrame(Engine::World& world, double frameSeconds) {
    // Frames before the game exists count as well, so the first row's frame times include the
    // start-up.
    ++_frames;
    _frameSeconds += frameSeconds;
    if (frameSeconds > _slowestFrame) _slowestFrame = frameSeconds;
    if (!KivGF::Game::TryInstance()) return;  // the game has not started yet: no level number to read
    const int shown = Framework::GameEntry::GetComponent<KivGF::UserComponent>().GetUILevelId();
    // A negative value means no level has been seen yet. The first one is only the baseline and
    // writes no row.
    if (_shownLevel < 0) _shownLevel = shown;
    // When the number goes from 3 to 4, level 3 is waiting for its row. The name is taken now
    // because the row comes later, when the game may already name another level.
    if (shown != _shownLevel) {
        _finished = _shownLevel;
        _finishedName = KivGF::Game::TryInstance()->CurrentLevelName;
        _shownLevel = shown;
    }
    // Waiting for play means each row is taken at the same point of the cycle. If the number
    // changes twice before that, only the later change gets a row.
    if (_finished < 0 || !Playing()) return;
    WriteRow(world, _finished, _finishedName);
    _finished = -1;
    _frames = 0;
    _frameSeconds = _slowestFrame = 0;
}

void SoakLog::WriteRow(Engine::World& world, int level, const std::string& name) {
    int sceneObjects = 0, scenes = 0;
    for (const auto& scene : world.scenes().all()) {
        if (!scene->loaded) continue;
        ++scenes;
        for (const auto& root : scene->roots) sceneObjects += CountTree(root->transform());
    }
    auto& entities = Framework::GameEntry::Entity();
    // The timer module may not exist, in which case its column shows 0.
    const RavSDK::TimeModule* timers = RavSDK::TimeModule::TryInstance();
    // The mean frame time is in milliseconds: 50 frames taking 0.8 s give 16.000.
    const std::vector<std::string> row = {
        std::to_string(level),
        name,
        fmt::format("{:.1f}", world.clock.realtime),
        fmt::format("{:.1f}", ResidentMegabytes()),
        fmt::format("{:.1f}", HeapMegabytes()),
        std::to_string(Engine::Object::LiveCount()),
        std::to_string(sceneObjects),
        std::to_string(scenes),
        std::to_string(entities.EntityCount()),
        std::to_string(entities.PooledCount()),
        std::to_string(Framework::ReferencePool::UnusedTotal()),
        std::to_string(Framework::ReferencePool::UsingTotal()),
        std::to_string(OpenFiles()),
        std::to_string(Tween::AliveCount()),
        std::to_string(timers ? timers->TimerCount() : 0),
        std::to_string(world.routines().Count()),
        std::to_string(Framework::GameEntry::Event().HandlerCount()),
        fmt::format("{:.3f}", _frames ? 1000.0 * _frameSeconds / _frames : 0.0),
        fmt::format("{:.3f}", 1000.0 * _slowestFrame),
        EntitiesByGroup(),
    };
    // Flushed row by row, so the rows written so far survive if the process is killed.
    _out << fmt::format("{}\n", fmt::join(row, "\t")) << std::flush;
}
