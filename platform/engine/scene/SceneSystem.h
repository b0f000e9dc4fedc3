#pragma once
// The world's scenes and the loads and unloads in flight.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/SceneManager.h"

namespace Engine {

class GameObject;
class World;
class SceneBuild;
class Transform;

struct SceneData {
    int id = 0;
    std::string path, name;
    bool loaded = false;
    bool unloading = false;
    std::vector<std::unique_ptr<GameObject>> roots;
};

class SceneSystem {
public:
    explicit SceneSystem(World& world);
    ~SceneSystem();

    SceneData* Get(int id);
    SceneData* FindByPath(const std::string& path);
    SceneData* FindByName(const std::string& name);
    const std::vector<std::unique_ptr<SceneData>>& all() const { return _scenes; }
    int activeId() const { return _active; }
    void SetActive(int id) { _active = id; }
    int keptId() const { return _kept; }
    SceneData& Create(const std::string& path, const std::string& name);

    std::shared_ptr<AsyncOperation> Load(const std::string& path, LoadSceneMode mode);
    Scene LoadNow(const std::string& path, LoadSceneMode mode, std::string* errorOut = nullptr);
    std::shared_ptr<AsyncOperation> Unload(int id);
    // One frame of work on the operations in flight.
    void Advance();
    // Places a built object tree under `parent` (null: a root of the active scene) and wakes it.
    GameObject* Adopt(std::unique_ptr<GameObject> root, Transform* parent);
    // Destroys every object of every scene (world shutdown).
    void DestroyAll();

    // Objects per frame that a load builds; the rest waits for the next frame.
    int objectsPerFrame = 2000;

    // Path and name of every scene this world had, so an unloaded scene still tells what it was.
    const std::pair<std::string, std::string>* History(int id) const;

    MulticastDelegate<Scene, LoadSceneMode> loaded;
    MulticastDelegate<Scene> unloaded;

private:
    struct Op {
        std::shared_ptr<AsyncOperation> op;
        LoadSceneMode mode = LoadSceneMode::Additive;
        bool unload = false;
        int sceneId = 0;
        std::unique_ptr<SceneBuild> build;
        bool started = false;
    };
    void StepLoad(Op& op);
    void StepUnload(Op& op);
    void Integrate(Op& op);
    void DestroyScene(int id);

    World& _world;
    std::vector<std::unique_ptr<SceneData>> _scenes;
    std::deque<Op> _ops;  // one at a time, in the order asked
    std::map<int, std::pair<std::string, std::string>> _history;
    int _nextId = 1;
    int _active = 0;
    int _kept = 0;
};

}  // namespace Engine
