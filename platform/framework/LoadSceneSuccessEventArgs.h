#pragma once
// The scene service's event, raised through the event pool (deferred): a scene is loaded and its objects are
// awake. SceneAssetName is the scene's asset path as it was asked for
// ("Assets/GameMain/Scenes/LevelBase.scene"); UserData is the request's.
#include <string>

#include "platform/framework/GameEventArgs.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

class LoadSceneSuccessEventArgs : public GameEventArgsOf<LoadSceneSuccessEventArgs> {
public:
    std::string SceneAssetName;
    float Duration = 0;  // seconds of real time since the request
    UserDataPtr UserData;
    void Clear() override {
        SceneAssetName.clear();
        Duration = 0;
        UserData.reset();
    }
};

}  // namespace Framework
