#pragma once
// A loaded scene, by value: a small handle that reads as invalid once the scene is unloaded.
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    Scene() = default;
    explicit Scene(int id) : _id(id) {}

    bool IsValid() const;
    bool isLoaded() const;  // fully loaded, not being unloaded
    // The asset path it was loaded from ("Assets/GameMain/Scenes/LevelBase.scene"), or the name given
    // to a scene made at run time.
    const std::string& path() const;
    const std::string& name() const;  // file name without folder and extension
    int handle() const { return _id; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const;

    bool operator==(const Scene& o) const { return _id == o._id; }

private:
    int _id = 0;
};

}  // namespace Engine
