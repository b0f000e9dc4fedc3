#pragma once
// Loads, preloads and unloads level scenes through the framework's scene service, and turns its global
// scene events into four notifications of its own. One record per job (the played level, the one
// preloaded next level, the one level being unloaded) orders overlapping requests: a load asked while
// an unload runs waits for the unload; a load of the level being preloaded waits for the preload and
// then needs no second load.
#include <memory>
#include <string>

#include "base/SceneSingleton.h"
#include "level/LevelSceneInfo.h"
#include "platform/engine/object/Delegate.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/EventSubscription.h"

namespace KivGF {

// (scene asset path, user data)
using LevelSceneLoadHandler = Engine::MulticastDelegate<const std::string&, const Framework::UserDataPtr&>;
// (scene asset path, user data, progress 0..1)
using LevelSceneLoadUpateHandler =
    Engine::MulticastDelegate<const std::string&, const Framework::UserDataPtr&, float>;

class LevelSceneManager : public SceneSingleton<LevelSceneManager> {
public:
    LevelSceneManager();

    LevelSceneLoadHandler OnLevelSceneLoadEvent;
    LevelSceneLoadHandler OnLevelSceneUnLoadEvent;
    LevelSceneLoadHandler OnLevelScenePreloadEvent;
    LevelSceneLoadUpateHandler OnLevelSceneLoadUpdateEvent;

    void Load(const std::string& path, Framework::UserDataPtr userData);
    void Prelaod(const std::string& path, Framework::UserDataPtr userData);
    void Unload(const std::string& path, Framework::UserDataPtr userData);

    const LevelSceneInfo& PlayScene() const { return *_playScene; }
    const LevelSceneInfo& PreloadScene() const { return *_preloadScene; }
    const LevelSceneInfo& UnloadScene() const { return *_unloadScene; }

    void Awake() override;

private:
    void OnLoadSceneSuccess(const void* sender, const Framework::GameEventArgs& e);
    void OnLoadSceneFailure(const void* sender, const Framework::GameEventArgs& e);
    void OnUnloadSceneSuccess(const void* sender, const Framework::GameEventArgs& e);
    void OnLoadSceneUpdate(const void* sender, const Framework::GameEventArgs& e);
    // The record of a request, when the user data is one of this manager's.
    LevelSceneInfo* RecordOf(const Framework::UserDataPtr& data) const;

    std::shared_ptr<LevelSceneInfo> _playScene;
    std::shared_ptr<LevelSceneInfo> _preloadScene;
    std::shared_ptr<LevelSceneInfo> _unloadScene;
    Framework::EventSubscription _subs[4];
};

}  // namespace KivGF
