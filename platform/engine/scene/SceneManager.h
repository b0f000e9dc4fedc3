#pragma once
// Loading and unloading scene assets, additively and spread over frames, and looking up loaded scenes.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/object/Delegate.h"
#include "platform/engine/scene/Scene.h"

namespace Engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// A load or unload in progress. `progress` runs from 0 to 1; when `isDone`, `succeeded` tells the
// outcome and `error` says what went wrong (file, object path and field).
class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    bool succeeded = false;
    std::string error;
    std::string path;
    Scene scene;  // the loaded scene once done
    // Called once, when done (at once if it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> fn);

private:
    friend class SceneSystem;
    void Finish(bool ok, std::string message);
    std::vector<std::function<void(AsyncOperation&)>> _completed;
};

class SceneManager {
public:
    // Starts loading "Assets/....scene"; the scene appears at the earliest in the next frame. A file
    // that is missing or malformed fails the operation and changes nothing.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& path,
                                                          LoadSceneMode mode = LoadSceneMode::Additive);
    // Loads at once, within this call. Returns the scene, or an invalid one (with the error logged and,
    // when `error` is given, written there).
    static Scene LoadScene(const std::string& path, LoadSceneMode mode = LoadSceneMode::Additive,
                           std::string* error = nullptr);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& path);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

    static Scene CreateScene(const std::string& name);
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByPath(const std::string& path);
    static Scene GetSceneByName(const std::string& name);
    static int sceneCount();  // loaded scenes, the kept-objects scene not counted
    static Scene GetSceneAt(int index);
    static void MoveGameObjectToScene(GameObject* root, Scene scene);

    // Told after a scene has loaded and its objects are awake, and after one has been unloaded.
    static MulticastDelegate<Scene, LoadSceneMode>& sceneLoaded();
    static MulticastDelegate<Scene>& sceneUnloaded();
};

}  // namespace Engine
