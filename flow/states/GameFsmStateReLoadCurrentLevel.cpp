/*
 * Swaps the current level's scene for a fresh copy while the mover and the hole stay alive.
 * OnEnter requests the unload, its callback requests the load of the same path, and the load's
 * callback reads the level and raises the flag that OnUpdate waits for. CurrentLevelName must not
 * change in between, as both requests build their path from it.
 */
#include "flow/states/GameFsmStateReLoadCurrentLevel.h"

#include "controller/Game.h"
#include "gameplay/LevelReader.h"
#include "gameplay/MoverEntity.h"
#include "level/DRLevel.h"
#include "level/LevelSceneManager.h"
#include "platform/engine/object/Transform.h"

namespace KivGF {

void GameFsmStateReLoadCurrentLevel::OnEnter(Game& owner, Machine& fsm) {
    GameFsmStateBase::OnEnter(owner, fsm);
    _levelLoaded = false;
    auto* levels = LevelSceneManager::Instance();
    levels->OnLevelSceneUnLoadEvent.Add({this, &GameFsmStateReLoadCurrentLevel::OnLevelUnloaded});
    levels->OnLevelSceneLoadEvent.Add({this, &GameFsmStateReLoadCurrentLevel::OnLevelLoaded});
    levels->Unload(DRLevel::ScenePath(owner.CurrentLevelName), nullptr);
}

void GameFsmStateReLoadCurrentLevel::OnLevelUnloaded(const std::string&, const Framework::UserDataPtr&) {
    // The manager holds this load back until its unload bookkeeping is done.
    LevelSceneManager::Instance()->Load(DRLevel::ScenePath(Game::Instance()->CurrentLevelName), nullptr);
}

void GameFsmStateReLoadCurrentLevel::OnLevelLoaded(const std::string& path, const Framework::UserDataPtr&) {
    Game& game = *Game::Instance();
    LevelReader::Instance()->Read(path);
    // Only the mover is put back; the hole was set to follow it in GameFsmStateLoadPlayer.
    if (MoverEntity* mover = game.Mover.Get(); mover && game.PlayerBornPint)
        mover->SetPosition(game.PlayerBornPint->position());
    _levelLoaded = true;
}

void GameFsmStateReLoadCurrentLevel::OnUpdate(Game& owner, Machine& fsm, float dt) {
    GameFsmStateBase::OnUpdate(owner, fsm, dt);
    // Straight back to play, with no new wait for a first touch.
    if (_levelLoaded) ChangeState(fsm, GameFsmState::GameFsmStatePlaying);
}

void GameFsmStateReLoadCurrentLevel::OnExit(Game& owner, Machine& fsm, bool isShutdown) {
    GameFsmStateBase::OnExit(owner, fsm, isShutdown);
    auto* levels = LevelSceneManager::Instance();
    // The crossing unloads through the same manager, so a handler left here would load the
    // finished level again.
    levels->OnLevelSceneUnLoadEvent.Remove({this, &GameFsmStateReLoadCurrentLevel::OnLevelUnloaded});
    levels->OnLevelSceneLoadEvent.Remove({this, &GameFsmStateReLoadCurrentLevel::OnLevelLoaded});
}

}  // namespace KivGF
