/*
 * Turns the settings of a scene component into running framework state: the entity groups, the UI
 * canvas and the UI groups are set up, then the procedures are handed over and the first one
 * starts. The groups come before the procedures so that whatever a procedure shows or opens finds
 * its group in place.
 */
#include "flow/GameLauncher.h"

#include "flow/LoadGuard.h"

#include "flow/procedures/ProcedureInitResources.h"
#include "flow/procedures/ProcedureLaunch.h"
#include "flow/procedures/ProcedureMain.h"
#include "flow/procedures/ProcedurePreload.h"
#include "flow/procedures/ProcedureSplash.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

namespace {
// Initialized before kLauncher, because objects of one source file are initialized in the order
// they are defined; the struct is therefore registered when the UIGroups list of it is.
const auto kGroup = Engine::RegisterStruct<UIGroupSetting>()
                        .Field("Name", &UIGroupSetting::Name)
                        .Field("Depth", &UIGroupSetting::Depth);
const auto kLauncher = Engine::RegisterComponent<GameLauncher>("GameLauncher")
                           .Field("EntityGroups", &GameLauncher::EntityGroups)
                           .Field("UIGroups", &GameLauncher::UIGroups)
                           .Field("UIFormInstanceRoot", &GameLauncher::UIFormInstanceRoot);
}  // namespace

void GameLauncher::Start() {
    using Framework::GameEntry;
    // Called for its effect, not its result: the guard has to be listening before the first
    // procedure can ask for an asset.
    Engine::World::Current().Service<LoadGuard>();
    for (auto& name : EntityGroups) GameEntry::Entity().AddEntityGroup(name);
    if (Engine::Transform* canvas = UIFormInstanceRoot.Get()) GameEntry::UI().SetInstanceRoot(canvas);
    for (auto& g : UIGroups) GameEntry::UI().AddUIGroup(g.Name, g.Depth);
    std::vector<std::unique_ptr<Framework::Procedure>> procedures;
    procedures.push_back(std::make_unique<ProcedureLaunch>());
    procedures.push_back(std::make_unique<ProcedureSplash>());
    procedures.push_back(std::make_unique<ProcedureInitResources>());
    procedures.push_back(std::make_unique<ProcedurePreload>());
    procedures.push_back(std::make_unique<ProcedureMain>());
    // Initialize takes ownership of the procedures; StartProcedure then picks one of them by type,
    // so it has to come second.
    GameEntry::Procedure().Initialize(std::move(procedures));
    GameEntry::Procedure().StartProcedure<ProcedureLaunch>();
}

}  // namespace KivGF
