/*
 * Takes a snapshot of the running game as one JSON object and writes it to a file. Build() only
 * reads, from the Game, the user component, the play statistics, the level reader and the loaded
 * entities, and Write() dumps its result. The key order is the order of assignment, because
 * ordered_json keeps it.
 */
#include "app/RunReport.h"

#include <cmath>
#include <fstream>
#include <map>

#include "controller/Game.h"
#include "gameplay/LevelReader.h"
#include "gameplay/PlayStats.h"
#include "gameplay/PlayerEntity.h"
#include "gameplay/UserComponent.h"
#include "platform/framework/GameEntry.h"

using ReportJson = nlohmann::ordered_json;

ReportJson RunReport::Build(int frames) {
    using namespace KivGF;
    ReportJson r;
    r["frames"] = frames;
    Game* game = Game::Instance();
    r["flowState"] = game && game->Fsm ? ToString(game->Fsm->CurrentStateKey()) : "";
    UserComponent& user = Framework::GameEntry::GetComponent<UserComponent>();
    r["logicLevelId"] = user.GetCurLogicLevelId();
    r["shownLevelId"] = user.GetUILevelId();
    r["levelName"] = game ? game->CurrentLevelName : "";
    r["gold"] = user.GetGold().ToString();
    // A missing game and a missing player entity both end in null, so a reader of the report can
    // tell "no hole" from a hole of weight 0.
    if (PlayerEntity* hole = game ? game->Player.Get() : nullptr) {
        r["hole"] = {
            {"weight", hole->CurrentWeight()}, {"capacity", hole->Capacity()}, {"full", hole->Full()}};
    } else {
        r["hole"] = nullptr;
    }
    const PlayStatsData& stats = PlayStats::Get();
    r["swallowed"] = stats.swallowed;
    r["sold"] = stats.sold;
    r["moneyCredited"] = stats.moneyCredited;
    LevelReader* reader = LevelReader::Instance();
    const float share = reader ? reader->CollectedPercent() : 0.f;
    // JSON has no NaN or infinity, so such a share becomes 0. Otherwise 0.123456 becomes 1234.56,
    // is rounded to 1235 and is stored as 0.1235.
    r["collectedShare"] = std::isfinite(share) ? std::round(share * 10000.0) / 10000.0 : 0.0;  // 4 places
    // The map sorts by group name, so the order of the loaded entities does not show in the
    // report.
    std::map<std::string, int> groups;
    for (Framework::EntityLogic* e : Framework::GameEntry::Entity().GetAllLoadedEntities())
        ++groups[e->EntityGroupName()];
    r["entities"] = ReportJson::object();
    for (auto& [name, count] : groups) r["entities"][name] = count;
    const UserData& d = user.Data();
    r["upgrades"] = {{"speed", {{"shown", d.UISpeedLevel}, {"logic", d.LogicSpeedLevel}}},
                     {"scale", {{"shown", d.UIScaleLevel}, {"logic", d.LogicScaleLevel}}},
                     {"capacity", {{"shown", d.UICapacityLevel}, {"logic", d.LogicCapacityLevel}}}};
    return r;
}

bool RunReport::Write(const std::string& path, int frames, std::string& error) {
    std::ofstream out(path, std::ios::trunc);
    if (out) out << Build(frames).dump(2) << "\n";
    if (!out) {
        error = "cannot write the report " + path;
        return false;
    }
    return true;
}
