#pragma once
// The scene service's event, raised through the event pool (deferred): a scene has been unloaded.
// SceneAssetName is the scene's asset path as it was asked for
// ("Assets/GameMain/Scenes/LevelBase.scene"); UserData is the request's.
#include <string>

#include "platform/framework/GameEventArgs.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

class UnloadSceneSuccessEventArgs : public GameEventArgsOf<UnloadSceneSuccessEventArgs> {
public:
    std::string SceneAssetName;
    UserDataPtr UserData;
    void Clear() override {
        SceneAssetName.clear();
        UserData.reset();
    }
};

}  // namespace Framework
