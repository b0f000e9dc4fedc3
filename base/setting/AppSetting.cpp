/*
 * Holds two process-wide strings and hands them out by reference, so a caller's assignment changes
 * what later callers read.
 */
#include "base/setting/AppSetting.h"

#include "platform/engine/object/ProcessWide.h"

namespace KivGF {

namespace {
Engine::ProcessWide<std::string> g_gameName{"TestGame"};
Engine::ProcessWide<std::string> g_modelName{"None"};
}  // namespace

std::string& AppSetting::MineGameName() {
    return *g_gameName;
}
std::string& AppSetting::mineGameModelName() {
    return *g_modelName;
}

}  // namespace KivGF
