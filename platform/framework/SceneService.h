#pragma once
// Scenes loaded and unloaded additively by asset path, with the progress and the outcome told through
// the event pool (LoadSceneUpdateEventArgs, LoadSceneSuccessEventArgs, LoadSceneFailureEventArgs,
// UnloadSceneSuccessEventArgs, UnloadSceneFailureEventArgs). Loads and unloads go to the engine's scene
// manager, which does one at a time in the order asked; progress events go out whenever a load's
// progress moves.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

class SceneService : public Engine::WorldService {
public:
    explicit SceneService(Engine::World& world);
    ~SceneService() override;

    // A scene that is loaded or being loaded or unloaded raises the failure event instead. The priority
    // is taken for the callers' sake only: the engine serves loads in the order asked.
    void LoadScene(const std::string& sceneAssetName, int priority = 0, UserDataPtr userData = nullptr);
    // A scene that is not loaded, or is being loaded or unloaded, raises the failure event instead.
    void UnloadScene(const std::string& sceneAssetName, UserDataPtr userData = nullptr);

    // Loaded in the engine and not being unloaded by this service.
    bool SceneIsLoaded(const std::string& sceneAssetName) const;
    bool SceneIsLoading(const std::string& sceneAssetName) const;
    bool SceneIsUnloading(const std::string& sceneAssetName) const;
    std::vector<std::string> GetLoadingSceneAssetNames() const;

private:
    struct Job {
        std::string sceneAssetName;
        bool unload;
        UserDataPtr userData;
        std::shared_ptr<Engine::AsyncOperation> op;
        float lastProgress;
        double requestTime;
    };
    void Update();
    void LoadFailed(const std::string& name, const std::string& error, const UserDataPtr& userData);
    void UnloadFailed(const std::string& name, const std::string& error, const UserDataPtr& userData);
    const Job* Find(const std::string& name, bool unload) const;

    Engine::World& _world;
    Engine::HookHandle _hook;
    std::vector<Job> _jobs;
};

}  // namespace Framework
