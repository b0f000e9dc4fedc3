#pragma once
// The scene service's event, raised through the event pool (deferred): a scene could not be loaded (a missing
// or broken asset, or already loaded). SceneAssetName is the scene's asset path as it was asked for
// ("Assets/GameMain/Scenes/LevelBase.scene"); UserData is the request's.
#include <string>

#include "platform/framework/GameEventArgs.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

class LoadSceneFailureEventArgs : public GameEventArgsOf<LoadSceneFailureEventArgs> {
public:
    std::string SceneAssetName;
    std::string ErrorMessage;
    UserDataPtr UserData;
    void Clear() override {
        SceneAssetName.clear();
        ErrorMessage.clear();
        UserData.reset();
    }
};

}  // namespace Framework
