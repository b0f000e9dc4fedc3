#pragma once
// What every way of running the game does first: the world's options from the command line and the
// load of the base scene.
#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"

class GameStart {
public:
    static Engine::WorldOptions WorldOptionsFor(const Options& o, int screenWidth, int screenHeight);
    static std::shared_ptr<Engine::AsyncOperation> LoadBaseScene();
    // False, with the reason, once the base scene has failed to load.
    static bool BaseSceneHealthy(const Engine::AsyncOperation& load, std::string& error);

private:
    static std::string DefaultDataDir();
};
