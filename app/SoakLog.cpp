#include "app/SoakLog.h"

#include <unistd.h>

#include <filesystem>
#include <map>

#include <fmt/format.h>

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

constexpr const char* kHeader =
    "level\tname\tseconds\trss_mb\tobjects\tscene_objects\tscenes\tentities\tpooled_entities\tpooled_refs\t"
    "refs_in_use\topen_files\ttweens\ttimers\troutines\thandlers\tframe_ms\tslowest_frame_ms\tgroups\n";

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int OpenFiles() {
    std::error_code ec;
    int n = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec);
         !ec && it != std::filesystem::end(it); it.increment(ec))
        ++n;
    return n - 1;  // the iterator's own
}

int CountTree(const Engine::Transform& t) {
    int n = 1;
    for (int i = 0; i < t.childCount(); ++i) n += CountTree(*t.GetChild(i));
    return n;
}

}  // namespace

std::unique_ptr<SoakLog> SoakLog::Open(const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::trunc);
    if (out) out << kHeader << std::flush;
    if (!out) {
        error = "cannot write the soak log " + path;
        return nullptr;
    }
    return std::unique_ptr<SoakLog>(new SoakLog(std::move(out)));
}

void SoakLog::AfterFrame(Engine::World& world, double frameSeconds) {
    ++_frames;
    _frameSeconds += frameSeconds;
    if (frameSeconds > _slowestFrame) _slowestFrame = frameSeconds;
    if (!KivGF::Game::TryInstance()) return;  // the game has not started yet: no level number to read
    const int shown = Framework::GameEntry::GetComponent<KivGF::UserComponent>().GetUILevelId();
    if (_shownLevel < 0) _shownLevel = shown;
    if (shown == _shownLevel) return;
    WriteRow(world, _shownLevel);
    _shownLevel = shown;
    _frames = 0;
    _frameSeconds = _slowestFrame = 0;
}

void SoakLog::WriteRow(Engine::World& world, int level) {
    int sceneObjects = 0, scenes = 0;
    for (const auto& scene : world.scenes().all()) {
        if (!scene->loaded) continue;
        ++scenes;
        for (const auto& root : scene->roots) sceneObjects += CountTree(root->transform());
    }
    std::map<std::string, int> groups;
    auto& entities = Framework::GameEntry::Entity();
    for (Framework::EntityLogic* e : entities.GetAllLoadedEntities())
        ++groups[e->EntityGroupName() + "/" + Framework::TypeName(typeid(*e))];
    std::string groupText;
    for (const auto& [name, count] : groups)
        groupText += fmt::format("{}{}={}", groupText.empty() ? "" : " ", name, count);
    const RavSDK::TimeModule* timers = RavSDK::TimeModule::TryInstance();
    KivGF::Game* game = KivGF::Game::TryInstance();
    _out
        << fmt::format(
               "{}\t{}\t{:.1f}\t{:.1f}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{:.3f}\t{:.3f}\t{}\n",
               level, game ? game->CurrentLevelName : "", world.clock.realtime, ResidentMegabytes(),
               Engine::Object::LiveCount(), sceneObjects, scenes, entities.EntityCount(),
               entities.PooledCount(), Framework::ReferencePool::UnusedTotal(),
               Framework::ReferencePool::UsingTotal(), OpenFiles(), Tween::AliveCount(),
               timers ? timers->TimerCount() : 0, world.routines().Count(),
               Framework::GameEntry::Event().HandlerCount(), _frames ? 1000.0 * _frameSeconds / _frames : 0.0,
               1000.0 * _slowestFrame, groupText)
        << std::flush;
}
