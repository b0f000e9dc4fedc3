#pragma once
// The game's identity in reports: the name it reports under and the game mode now running. Both are
// process-wide and go back to their defaults with every new world.
#include <string>

#include "platform/engine/ProcessWide.h"

namespace KivGF {

class AppSetting {
public:
    AppSetting() = delete;

    // The name every report carries; it also prefixes the SDK cache file's name, so it must be set before
    // the first report of a run.
    static Engine::ProcessWide<std::string> MineGameName;  // "TestGame"
    // The current game mode; "None" means that no mode runs.
    static Engine::ProcessWide<std::string> mineGameModelName;  // "None"
};

}  // namespace KivGF
