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
    // The first load the game cannot go on without that failed, the launch scene's included; empty while
    // none has.
    static std::string LoadFailure(const Engine::AsyncOperation& launch);

private:
    static std::string DefaultDataDir();
};
