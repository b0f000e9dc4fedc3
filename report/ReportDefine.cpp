/*
 * Completes prefix keys when sending: for a game named "Kart", "playtime_" becomes
 * "playtime_Kart".
 */
#include "report/ReportDefine.h"

#include "base/setting/AppSetting.h"

namespace RavSDK {

std::string ReportDefine::Key(std::string_view key) {
    std::string sent(key);
    if (sent.ends_with('_')) sent += KivGF::AppSetting::MineGameName();
    return sent;
}

}  // namespace RavSDK
