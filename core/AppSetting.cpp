/*
 * Defines the process-wide report names with the values they start from.
 */
#include "core/AppSetting.h"

namespace KivGF {

Engine::ProcessWide<std::string> AppSetting::MineGameName{"TestGame"};
Engine::ProcessWide<std::string> AppSetting::mineGameModelName{"None"};

}  // namespace KivGF
