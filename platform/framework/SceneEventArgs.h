#pragma once
// The scene service's events, raised through the event pool (deferred). SceneAssetName is the scene's
// asset path as it was asked for ("Assets/GameMain/Scenes/LevelBase.scene"); UserData is the request's.
//   LoadSceneUpdateEventArgs   the load advanced; Progress from 0 to 1
//   LoadSceneSuccessEventArgs  the scene is loaded and its objects are awake
//   LoadSceneFailureEventArgs  the scene could not be loaded (missing or broken asset, already loaded)
//   UnloadSceneSuccessEventArgs / UnloadSceneFailureEventArgs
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

class UnloadSceneSuccessEventArgs : public GameEventArgsOf<UnloadSceneSuccessEventArgs> {
public:
    std::string SceneAssetName;
    UserDataPtr UserData;
    void Clear() override {
        SceneAssetName.clear();
        UserData.reset();
    }
};

class UnloadSceneFailureEventArgs : public GameEventArgsOf<UnloadSceneFailureEventArgs> {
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
