/*
 * Passes level scene requests to the framework's scene service and turns the service's events into
 * the manager's own notifications. Each request carries one of three long-lived records as its
 * user data, and the handlers recognise their events by that pointer. A load that has to wait only
 * leaves its path and a waiting state in the play record; the unload and preload success handlers
 * then call Load again. Awake must run before the first request, since it subscribes those
 * handlers.
 */
#include "level/LevelSceneManager.h"

#include "platform/engine/io/Log.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/LoadSceneFailureEventArgs.h"
#include "platform/framework/LoadSceneSuccessEventArgs.h"
#include "platform/framework/LoadSceneUpdateEventArgs.h"
#include "platform/framework/UnloadSceneSuccessEventArgs.h"

namespace KivGF {

using Framework::GameEntry;
using Framework::UserDataPtr;

// The records are created once and reused for each request. Their addresses are what RecordOf
// compares, so replacing one while a request runs would orphan its events.
LevelSceneManager::LevelSceneManager()
    : _playScene(std::make_shared<LevelSceneInfo>(LevelSceneType::SimpleLoad)),
      _preloadScene(std::make_shared<LevelSceneInfo>(LevelSceneType::Preload)),
      _unloadScene(std::make_shared<LevelSceneInfo>(LevelSceneType::Unload)) {}

void LevelSceneManager::Awake() {
    SceneSingleton::Awake();
    // Subscribed for the manager's whole life.
    _subs[0] = {Framework::LoadSceneSuccessEventArgs::EventId,
                {this, &LevelSceneManager::OnLoadSceneSuccess}};
    _subs[1] = {Framework::LoadSceneFailureEventArgs::EventId,
                {this, &LevelSceneManager::OnLoadSceneFailure}};
    _subs[2] = {Framework::UnloadSceneSuccessEventArgs::EventId,
                {this, &LevelSceneManager::OnUnloadSceneSuccess}};
    _subs[3] = {Framework::LoadSceneUpdateEventArgs::EventId, {this, &LevelSceneManager::OnLoadSceneUpdate}};
}

// ===================================================================================================
// [SECTION] requests
// ===================================================================================================

void LevelSceneManager::Load(const std::string& path, UserDataPtr userData) {
    // Tested before the preload, so even a scene that is already preloaded waits for the unload.
    // There is one waiting slot: a later Load overwrites the path. The caller's data is not kept,
    // and the resumed call passes null.
    if (_unloadScene->State == LevelSceneState::UnLoading) {
        // Resumed when the unload succeeds.
        _playScene->path = path;
        _playScene->State = LevelSceneState::WaitingForUnload;
        return;
    }
    // A preloaded scene needs no request to the service: the load notification is sent from inside
    // this call, with the caller's data. While the preload still runs, the request is parked in
    // the play record instead.
    if (_preloadScene->path == path) {
        if (_preloadScene->State == LevelSceneState::Loaded) {
            // Cleared before the notification, so that a subscriber may preload the next level
            // from its handler without having that new record wiped afterwards.
            _preloadScene->path = "";
            _preloadScene->State = LevelSceneState::None;
            Engine::Log::Debug("Level Load");
            OnLevelSceneLoadEvent.Invoke(path, userData);
        } else if (_preloadScene->State == LevelSceneState::Loading) {
            // Resumed when the preload succeeds.
            _playScene->path = path;
            _playScene->State = LevelSceneState::WaitingForPreload;
        }
        return;
    }
    // A fresh load does not keep the caller's data: its notification carries none.
    _playScene->path = path;
    _playScene->State = LevelSceneState::Loading;
    _playScene->UserData.reset();
    GameEntry::Scene().LoadScene(path, 0, _playScene);
}

void LevelSceneManager::Prelaod(const std::string& path, UserDataPtr userData) {
    if (GameEntry::Scene().SceneIsLoaded(path)) return;  // no notification follows
    _preloadScene->path = path;
    _preloadScene->State = LevelSceneState::Loading;
    _preloadScene->UserData = std::move(userData);
    GameEntry::Scene().LoadScene(path, 0, _preloadScene);
}

void LevelSceneManager::Unload(const std::string& path, UserDataPtr userData) {
    _unloadScene->path = path;
    // Set before the service is called, because Load decides by this state whether to wait.
    _unloadScene->State = LevelSceneState::UnLoading;
    _unloadScene->UserData = std::move(userData);
    GameEntry::Scene().UnloadScene(path, _unloadScene);
}

// ===================================================================================================
// [SECTION] scene service events
// ===================================================================================================

LevelSceneInfo* LevelSceneManager::RecordOf(const UserDataPtr& data) const {
    if (!data) return nullptr;
    // Identity decides, not content: user data of foreign requests yields null even if it has the
    // same type or path.
    for (auto* record : {_playScene.get(), _preloadScene.get(), _unloadScene.get()})
        if (data.get() == record) return record;
    return nullptr;
}

void LevelSceneManager::OnLoadSceneSuccess(const void*, const Framework::GameEventArgs& args) {
    const auto& e = static_cast<const Framework::LoadSceneSuccessEventArgs&>(args);
    LevelSceneInfo* record = RecordOf(e.UserData);
    if (!record) return;  // not ours: the base scene loads without user data
    // A copy, because the name is still needed after subscribers have run.
    const std::string scene = e.SceneAssetName;
    switch (record->SceneType()) {
        case LevelSceneType::Preload: {
            // Marked Loaded before the notification, so a subscriber that calls Load for this
            // scene gets it at once instead of being parked.
            _preloadScene->State = LevelSceneState::Loaded;
            OnLevelScenePreloadEvent.Invoke(scene, _preloadScene->UserData);
            _preloadScene->UserData.reset();
            // Finishes a load parked during the preload. For example, Load("B") while "B" is
            // preloading sets WaitingForPreload; here the preload record is already Loaded, so the
            // repeated call only clears it and notifies, with null data.
            if (_playScene->path == scene && _playScene->State == LevelSceneState::WaitingForPreload)
                Load(scene, nullptr);
            break;
        }
        case LevelSceneType::SimpleLoad: {
            Engine::Log::Debug("Level Load");
            OnLevelSceneLoadEvent.Invoke(scene, _playScene->UserData);
            _playScene->State = LevelSceneState::Loaded;
            _playScene->UserData.reset();
            break;
        }
        default:
            break;
    }
}

void LevelSceneManager::OnLoadSceneFailure(const void*, const Framework::GameEventArgs&) {
    // A failed load is neither reported nor retried; its record stays as it was.
}

void LevelSceneManager::OnUnloadSceneSuccess(const void*, const Framework::GameEventArgs& args) {
    const auto& e = static_cast<const Framework::UnloadSceneSuccessEventArgs&>(args);
    LevelSceneInfo* record = RecordOf(e.UserData);
    if (!record || record->SceneType() != LevelSceneType::Unload) return;
    Engine::Log::Debug("Level UnLoad");
    // Still UnLoading while subscribers run, so a Load from an unload handler waits for the reset below.
    OnLevelSceneUnLoadEvent.Invoke(e.SceneAssetName, _unloadScene->UserData);
    _unloadScene->path = "";
    _unloadScene->State = LevelSceneState::Unloaded;
    _unloadScene->UserData.reset();
    // This has to follow the reset above: with the state still UnLoading, Load would park the
    // request again and nothing would resume it.
    if (_playScene->State == LevelSceneState::WaitingForUnload) Load(_playScene->path, nullptr);
}

void LevelSceneManager::OnLoadSceneUpdate(const void*, const Framework::GameEventArgs& args) {
    const auto& e = static_cast<const Framework::LoadSceneUpdateEventArgs&>(args);
    LevelSceneInfo* record = RecordOf(e.UserData);
    if (!record || record->SceneType() != LevelSceneType::SimpleLoad) return;  // preloads report no progress
    // The play record itself goes out as the user data, so subscribers can read its path and
    // state.
    OnLevelSceneLoadUpdateEvent.Invoke(_playScene->path, _playScene, e.Progress);
}

}  // namespace KivGF
