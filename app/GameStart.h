#pragma once
// What every way of running the game does first: the world's options from the command line and the
// load of the launch scene.
#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/engine/World.h"
#include "platform/engine/scene/SceneManager.h"

class GameStart {
public:
    static Engine::WorldOptions WorldOptionsFor(const Options& o, int screenWidth, int screenHeight);
    // What the command line says of the device the game starts on (its language), for the world just
    // made.
    static void ApplyHostFacts(const Options& o);
    static std::shared_ptr<Engine::AsyncOperation> LoadLaunchScene();
    // False, with the reason, once the launch scene has failed to load.
    static bool LaunchSceneHealthy(const Engine::AsyncOperation& load, std::string& error);

private:
    static std::string DefaultDataDir();
};
