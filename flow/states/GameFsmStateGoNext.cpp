#include "flow/states/GameFsmStateGoNext.h"

#include <algorithm>

#include "base/setting/GameSetting.h"
#include "controller/Game.h"
#include "gameplay/Bridge.h"
#include "gameplay/LevelReader.h"
#include "gameplay/MoverEntity.h"
#include "gameplay/PlayerEntity.h"
#include "gameplay/Upgrade.h"
#include "gameplay/UserComponent.h"
#include "gameplay/camera/CameraFollower.h"
#include "level/DRLevel.h"
#include "level/LevelSceneManager.h"
#include "platform/engine/io/Text.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/framework/GameEntry.h"
#include "platform/tween/Tween.h"
#include "report/KivGameAnalytics.h"
#include "ui/UIExtension.h"

namespace KivGF {

void GameFsmStateGoNext::OnEnter(Game& owner, Machine& fsm) {
    GameFsmStateBase::OnEnter(owner, fsm);
    _continue = false;
    _unload = false;
    SubscribeEvent(GameFsm::Event_Finish, {this, &GameFsmStateGoNext::OnFinish});
    LevelSceneManager::Instance()->OnLevelSceneUnLoadEvent.Add({this, &GameFsmStateGoNext::OnLevelUnloaded});
    Bridge* bridge = LevelReader::Instance()->Bridge.Get();
    if (bridge) bridge->ShowAnim(kBridgeSeconds);

    PlayerEntity* player = owner.Player.Get();
    MoverEntity* mover = owner.Mover.Get();
    if (player) player->ClearCollection();
    KivGameAnalytics::Instance()->LevelSuccess(
        Engine::Text::Format("{0}", Framework::GameEntry::GetComponent<UserComponent>().GetUILevelId()), 0);
    const GameSettingSo& settings = GameSetting::Current();
    const float s = Upgrade::ScaleValue(settings.NextSceneScaleLevel);
    CameraFollower::Instance()->SetDistanceRate(
        std::max(1.f, s * settings.CameraDistanceRateWhenScaleUpgrade));
    if (!mover) return;
    mover->SetStopMove(true);  // the joystick no longer moves it; the hole still follows

    // Killed on exit: a state that has left is never called back. Linked to the controller, which owns
    // the state, so the sequence also dies quietly if the controller goes first.
    Tween::TweenSequence seq = Tween::Sequence().SetLink(&owner);
    _crossing = seq;
    if (bridge && bridge->StartPoint())
        seq.Append(Tween::DOMove(&mover->transform(), bridge->StartPoint()->position(), kToBridgeSeconds));
    else
        seq.AppendInterval(kToBridgeSeconds);
    const glm::vec3 target =
        owner.PlayerNextBornPoint ? owner.PlayerNextBornPoint->position() : mover->transform().position();
    seq.Append(Tween::DOMove(&mover->transform(), target, kCrossingSeconds));
    if (player) {
        seq.Join(Tween::DOScaleX(&player->Body(), s, kGrowSeconds));
        seq.Join(Tween::DOScaleZ(&player->Body(), s, kGrowSeconds));
    }
    seq.OnComplete([this] { OnCrossed(); });
}

void GameFsmStateGoNext::OnCrossed() {
    Game& game = *Game::Instance();
    auto& user = Framework::GameEntry::GetComponent<UserComponent>();
    user.AddLogicLevelId();
    LevelSceneManager::Instance()->Unload(DRLevel::ScenePath(game.CurrentLevelName), nullptr);
    // The land behind the next level's start hangs under its walls, which are off until the level is
    // read; with the level behind gone, it must show now, or the camera looks into the sky behind the
    // hole for as long as the success form is up.
    if (Engine::Transform* born = game.PlayerNextBornPoint.Get())
        if (Engine::Transform* walls = born->root()->Find("Walls")) walls->gameObject().SetActive(true);
    UIExtension::OpenUIForm(Framework::GameEntry::UI(), UIFormId::SuccessForm);
    user.Save(true);
}

void GameFsmStateGoNext::OnFinish(Machine&, const void*, const std::any&) {
    _continue = true;
    Framework::GameEntry::UI().CloseAllLoadedUIForms();
}

void GameFsmStateGoNext::OnLevelUnloaded(const std::string&, const Framework::UserDataPtr&) {
    _unload = true;
    // The level behind is gone, so the land behind the next level's back wall can no longer cover its
    // far end: show it (with the walls) now, or the success form stands over an empty band of sky.
    Engine::Transform* born = Game::Instance()->PlayerNextBornPoint.Get();
    Engine::Transform* root = born ? born->root() : nullptr;
    if (Engine::Transform* walls = root ? root->Find("Walls") : nullptr) walls->gameObject().SetActive(true);
}

void GameFsmStateGoNext::OnUpdate(Game& owner, Machine& fsm, float dt) {
    GameFsmStateBase::OnUpdate(owner, fsm, dt);
    if (_continue && _unload) ChangeState(fsm, GameFsmState::GameFsmStateHome);
}

void GameFsmStateGoNext::OnExit(Game& owner, Machine& fsm, bool isShutdown) {
    GameFsmStateBase::OnExit(owner, fsm, isShutdown);
    _crossing.Kill();
    _crossing = {};
    UnsubscribeEvent(GameFsm::Event_Finish, {this, &GameFsmStateGoNext::OnFinish});
    LevelSceneManager::Instance()->OnLevelSceneUnLoadEvent.Remove(
        {this, &GameFsmStateGoNext::OnLevelUnloaded});
}

}  // namespace KivGF
