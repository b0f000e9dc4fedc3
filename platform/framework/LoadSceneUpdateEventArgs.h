#pragma once
// The scene service's event, raised through the event pool (deferred): a scene load advanced; Progress runs
// from 0 to 1. SceneAssetName is the scene's asset path as it was asked for
// ("Assets/GameMain/Scenes/LevelBase.scene"); UserData is the request's.
#include <string>

#include "platform/framework/GameEventArgs.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

class LoadSceneUpdateEventArgs : public GameEventArgsOf<LoadSceneUpdateEventArgs> {
public:
    std::string SceneAssetName;
    float Progress = 0;
    UserDataPtr UserData;
    void Clear() override {
        SceneAssetName.clear();
        Progress = 0;
        UserData.reset();
    }
};

}  // namespace Framework
