/*
 * Readies camera and controls, then idles until the start event raises _start and the next update
 * begins play. It expects the mover and hole that GameFsmStateLoadPlayer stored in the controller,
 * but tolerates either being absent.
 */
#include "flow/states/GameFsmStateReadyGo.h"

#include "controller/Game.h"
#include "gameplay/MoverEntity.h"
#include "gameplay/PlayerEntity.h"
#include "gameplay/camera/CameraFollower.h"

namespace KivGF {

void GameFsmStateReadyGo::OnEnter(Game& owner, Machine& fsm) {
    GameFsmStateBase::OnEnter(owner, fsm);
    _start = false;
    SubscribeEvent(GameFsm::Event_GameStart, {this, &GameFsmStateReadyGo::OnGameStart});
    MoverEntity* mover = owner.Mover.Get();
    CameraFollower* camera = CameraFollower::Instance();
    // Set before the change of view, so the home view is taken with the new target in place.
    camera->Target = mover ? &mover->transform() : nullptr;
    camera->ChangeToHomeView();
    // Undoes the stop that GameFsmStateGoNext put on the mover for the crossing.
    if (mover) mover->SetStopMove(false);
    if (PlayerEntity* player = owner.Player.Get()) player->ResetParent();
}

void GameFsmStateReadyGo::OnGameStart(Machine&, const void*, const std::any&) {
    _start = true;
}

void GameFsmStateReadyGo::OnUpdate(Game& owner, Machine& fsm, float dt) {
    GameFsmStateBase::OnUpdate(owner, fsm, dt);
    if (_start) ChangeState(fsm, GameFsmState::GameFsmStatePlaying);
}

void GameFsmStateReadyGo::OnExit(Game& owner, Machine& fsm, bool isShutdown) {
    GameFsmStateBase::OnExit(owner, fsm, isShutdown);
    UnsubscribeEvent(GameFsm::Event_GameStart, {this, &GameFsmStateReadyGo::OnGameStart});
}

}  // namespace KivGF
