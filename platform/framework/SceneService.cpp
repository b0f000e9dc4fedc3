/*
 * Turns scene load and unload requests into engine operations and follows each one as a job until
 * it ends. LoadScene and UnloadScene first check the scene's state against _jobs and the engine; a
 * refused request raises a failure event at once and creates no job. Update polls the jobs in the
 * frame's scene-loading phase, raises progress events for loads, then removes the finished jobs
 * and raises their outcome. The state queries read the same _jobs, so a scene counts as loading or
 * unloading from the accepted request until Update sees its operation done.
 */
#include "platform/framework/SceneService.h"

#include "platform/engine/io/Log.h"
#include "platform/engine/io/Text.h"
#include "platform/engine/scene/Scene.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/LoadSceneFailureEventArgs.h"
#include "platform/framework/LoadSceneSuccessEventArgs.h"
#include "platform/framework/LoadSceneUpdateEventArgs.h"
#include "platform/framework/UnloadSceneFailureEventArgs.h"
#include "platform/framework/UnloadSceneSuccessEventArgs.h"

namespace Framework {

SceneService::SceneService(Engine::World& world) : _world(world) {
    // After the engine has advanced this frame's loads, so progress and completion are this frame's.
    _hook = _world.AddHook(Engine::FramePhase::SceneLoading, [this] { Update(); });
}

SceneService::~SceneService() = default;

// The pointer goes into _jobs and is good only until that vector changes; the queries below just
// test it for null.
const SceneService::Job* SceneService::Find(const std::string& name, bool unload) const {
    for (auto& j : _jobs)
        if (j.sceneAssetName == name && j.unload == unload) return &j;
    return nullptr;
}

bool SceneService::SceneIsLoading(const std::string& sceneAssetName) const {
    return Find(sceneAssetName, false) != nullptr;
}

bool SceneService::SceneIsUnloading(const std::string& sceneAssetName) const {
    return Find(sceneAssetName, true) != nullptr;
}

bool SceneService::SceneIsLoaded(const std::string& sceneAssetName) const {
    // The unload check makes a scene count as not loaded as soon as UnloadScene has accepted it,
    // whatever the engine still reports.
    return !SceneIsUnloading(sceneAssetName) &&
           Engine::SceneManager::GetSceneByPath(sceneAssetName).isLoaded();
}

std::vector<std::string> SceneService::GetLoadingSceneAssetNames() const {
    std::vector<std::string> out;
    for (auto& j : _jobs)
        if (!j.unload) out.push_back(j.sceneAssetName);
    return out;
}

void SceneService::LoadScene(const std::string& sceneAssetName, int, UserDataPtr userData) {
    // The unloading test is needed although the loaded test follows: SceneIsLoaded is false for a
    // scene being unloaded, so without it such a scene would pass as free and a load would be
    // started.
    const char* why = SceneIsUnloading(sceneAssetName) ? "Scene asset '{0}' is being unloaded."
                      : SceneIsLoading(sceneAssetName) ? "Scene asset '{0}' is being loaded."
                      : SceneIsLoaded(sceneAssetName)  ? "Scene asset '{0}' is already loaded."
                                                       : nullptr;
    if (why) {
        LoadFailed(sceneAssetName, Engine::Text::Format(why, sceneAssetName), userData);
        return;
    }
    auto op = Engine::SceneManager::LoadSceneAsync(sceneAssetName, Engine::LoadSceneMode::Additive);
    // A last progress of -1 differs from any real progress, so a load still at 0 gets its first
    // event: polls of 0, 0 and 0.5 raise events for 0 and 0.5.
    _jobs.push_back({sceneAssetName, false, std::move(userData), std::move(op), -1.f, _world.clock.realtime});
}

void SceneService::UnloadScene(const std::string& sceneAssetName, UserDataPtr userData) {
    const char* why = SceneIsUnloading(sceneAssetName) ? "Scene asset '{0}' is being unloaded."
                      : SceneIsLoading(sceneAssetName) ? "Scene asset '{0}' is being loaded."
                      : !SceneIsLoaded(sceneAssetName) ? "Scene asset '{0}' is not loaded yet."
                                                       : nullptr;
    if (why) {
        UnloadFailed(sceneAssetName, Engine::Text::Format(why, sceneAssetName), userData);
        return;
    }
    auto op = Engine::SceneManager::UnloadSceneAsync(sceneAssetName);
    _jobs.push_back({sceneAssetName, true, std::move(userData), std::move(op), -1.f, _world.clock.realtime});
}

void SceneService::LoadFailed(const std::string& name, const std::string& error,
                              const UserDataPtr& userData) {
    Engine::Log::Warning("Load scene failure, asset name '{0}', error message '{1}'.", name, error);
    auto e = ReferencePool::Acquire<LoadSceneFailureEventArgs>();
    e->SceneAssetName = name;
    e->ErrorMessage = error;
    e->UserData = userData;
    GameEntry::Event().Fire(this, std::move(e));
}

void SceneService::UnloadFailed(const std::string& name, const std::string& error,
                                const UserDataPtr& userData) {
    Engine::Log::Warning("Unload scene failure, asset name '{0}', error message '{1}'.", name, error);
    auto e = ReferencePool::Acquire<UnloadSceneFailureEventArgs>();
    e->SceneAssetName = name;
    e->ErrorMessage = error;
    e->UserData = userData;
    GameEntry::Event().Fire(this, std::move(e));
}

void SceneService::Update() {
    std::vector<Job> finished;
    for (auto it = _jobs.begin(); it != _jobs.end();) {
        Job& j = *it;
        if (!j.op->isDone) {
            if (!j.unload && j.op->progress != j.lastProgress) {
                j.lastProgress = j.op->progress;
                auto e = ReferencePool::Acquire<LoadSceneUpdateEventArgs>();
                e->SceneAssetName = j.sceneAssetName;
                e->Progress = j.op->progress;
                e->UserData = j.userData;
                // The loop relies on Fire being deferred: a handler run here that called LoadScene
                // could grow _jobs and invalidate j and the iterator.
                GameEntry::Event().Fire(this, std::move(e));
            }
            ++it;
            continue;
        }
        // A finished load has skipped the progress event above, so listeners must take the success
        // event, not a progress of 1, as the end.
        finished.push_back(std::move(j));
        it = _jobs.erase(it);
    }
    // The finished jobs are out of _jobs by now, so the queries no longer report these scenes as
    // loading or unloading when the outcome is raised.
    for (Job& j : finished) {
        if (!j.op->succeeded) {
            if (j.unload)
                UnloadFailed(j.sceneAssetName, j.op->error, j.userData);
            else
                LoadFailed(j.sceneAssetName, j.op->error, j.userData);
        } else if (j.unload) {
            auto e = ReferencePool::Acquire<UnloadSceneSuccessEventArgs>();
            e->SceneAssetName = j.sceneAssetName;
            e->UserData = j.userData;
            GameEntry::Event().Fire(this, std::move(e));
        } else {
            auto e = ReferencePool::Acquire<LoadSceneSuccessEventArgs>();
            e->SceneAssetName = j.sceneAssetName;
            // Counted from the LoadScene call, so time spent waiting behind earlier operations is
            // included.
            e->Duration = static_cast<float>(_world.clock.realtime - j.requestTime);
            e->UserData = j.userData;
            GameEntry::Event().Fire(this, std::move(e));
        }
    }
}

}  // namespace Framework
