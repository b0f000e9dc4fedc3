#pragma once
// What every way of running the game does first: the world's options from the command line and the
// load of the launch scene.
#include <string>

#include "app/Options.h"
#include "platform/engine/World.h"

class GameStart {
public:
    static Engine::WorldOptions WorldOptionsFor(const Options& o, int screenWidth, int screenHeight);
    // What the command line says of the device the game starts on (its language), for the world just
    // made.
    static void ApplyHostFacts(const Options& o);
    // Loads the launch scene at once, before the first frame, so that its splash is drawn from the first
    // frame on and the start-up procedures begin in it. False when it cannot load: that is then the
    // first load failure.
    static bool LoadLaunchScene();
    // The first load the game cannot go on without that failed, the launch scene's included; empty while
    // none has.
    static std::string LoadFailure();

private:
    static std::string DefaultDataDir();
};
