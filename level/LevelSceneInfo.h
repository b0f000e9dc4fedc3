#pragma once
// One request of the level scene manager: which job, which scene, how far along, whose data. The
// manager hands the record itself to the scene service as the request's user data, so an event coming
// back tells by its record which job it belongs to.
#include <string>

#include "platform/framework/UserDataBase.h"

namespace KivGF {

enum class LevelSceneType { None = 0, SimpleLoad = 1, Preload = 2, Unload = 3 };

enum class LevelSceneState {
    None = 0,
    Loading = 1,
    Loaded = 2,
    UnLoading = 3,
    Unloaded = 4,
    WaitingForUnload = 5,
    WaitingForPreload = 6
};

class LevelSceneInfo : public Framework::UserDataBase {
public:
    explicit LevelSceneInfo(LevelSceneType type) : _sceneType(type) {}
    LevelSceneType SceneType() const { return _sceneType; }

    std::string path;
    LevelSceneState State = LevelSceneState::None;
    Framework::UserDataPtr UserData;

private:
    LevelSceneType _sceneType;
};

}  // namespace KivGF
