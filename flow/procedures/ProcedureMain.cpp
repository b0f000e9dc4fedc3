#include "flow/procedures/ProcedureMain.h"

#include "platform/framework/GameEntry.h"

#include "controller/Game.h"
#include "level/LevelSceneManager.h"
#include "report/KivGameAnalytics.h"
#include "ui/SplashView.h"

namespace KivGF {

void ProcedureMain::OnEnter() {
    ProcedureBase::OnEnter();
    auto* levels = LevelSceneManager::Instance();
    levels->OnLevelSceneLoadUpdateEvent.Add({this, &ProcedureMain::OnLevelLoadUpdate});
    levels->OnLevelSceneLoadEvent.Add({this, &ProcedureMain::OnLevelLoaded});
    // The analytics adapter subscribes its providers before its first frame; made only by the first
    // level start, it would drop that report.
    KivGameAnalytics::Instance();
    Game::Instance()->Init();
    // The background music plays from here for the whole run (its group's mute and volume are the
    // player's settings).
    Framework::GameEntry::Sound().PlayMusic(kBackgroundMusicId);
}

void ProcedureMain::OnLevelLoadUpdate(const std::string&, const Framework::UserDataPtr&, float progress) {
    if (SplashView* splash = SplashView::TryInstance()) splash->SetRealProgress(progress);
}

void ProcedureMain::OnLevelLoaded(const std::string&, const Framework::UserDataPtr&) {
    // The first level scene is ready: from here the splash view dismisses itself.
    Unsubscribe();
    if (SplashView* splash = SplashView::TryInstance()) splash->SetRealProgress(1);
}

void ProcedureMain::Unsubscribe() {
    auto* levels = LevelSceneManager::Instance();
    levels->OnLevelSceneLoadUpdateEvent.Remove({this, &ProcedureMain::OnLevelLoadUpdate});
    levels->OnLevelSceneLoadEvent.Remove({this, &ProcedureMain::OnLevelLoaded});
}

}  // namespace KivGF
