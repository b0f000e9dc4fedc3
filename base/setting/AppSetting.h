#pragma once
// The game's identity in reports, process-wide.
#include <string>

namespace KivGF {

class AppSetting {
public:
    // The name the game reports under; also the prefix of the SDK cache file.
    static std::string& MineGameName();
    // The game mode running now; "None" when none runs.
    static std::string& mineGameModelName();
};

}  // namespace KivGF
