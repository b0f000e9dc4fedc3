/*
 * Brings in the scene that the levels are played over and applies the global physics setting. The
 * load is asynchronous to the flow: OnEnter requests it, the framework's success event raises
 * _load, and OnUpdate turns that flag into the change of state.
 */
#include "flow/states/GameFsmStateLoadBaseLevel.h"

#include "ads/AdComponent.h"
#include "base/setting/GameSetting.h"
#include "base/util/IEnumeratorHelper.h"
#include "level/DRLevel.h"
#include "platform/engine/physics/Physics.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/SceneEventArgs.h"

namespace KivGF {

using Framework::GameEntry;

void GameFsmStateLoadBaseLevel::OnEnter(Game& owner, Machine& fsm) {
    GameFsmStateBase::OnEnter(owner, fsm);
    _load = false;
    // Subscribed before the request, so the success event can't slip past the handler.
    GameEntry::Event().Subscribe(Framework::LoadSceneSuccessEventArgs::EventId,
                                 {this, &GameFsmStateLoadBaseLevel::OnLoadSceneSuccess});
    GameEntry::Scene().LoadScene(DRLevel::ScenePath("LevelBase"));
    // Read, changed and written back so that only y comes from the settings; x and z keep their
    // values.
    glm::vec3 g = Engine::Physics::gravity();
    g.y = GameSetting::Current().GlobalGravityOnY;
    Engine::Physics::SetGravity(g);
    // Meant to outlive the state (which leaves as soon as the base scene is in): it names no state, only
    // the ad service, reached when it fires.
    IEnumeratorHelper::Instance()->DelayCallback(
        kBannerDelay, [] { AdComponent::Instance()->ShowBanner(ADPlace::Bottom, std::nullopt, ""); });
}

void GameFsmStateLoadBaseLevel::OnLoadSceneSuccess(const void*, const Framework::GameEventArgs& args) {
    const auto& e = static_cast<const Framework::LoadSceneSuccessEventArgs&>(args);
    // The event reports any scene that loads, so the path is compared before the flag goes up.
    if (e.SceneAssetName == DRLevel::ScenePath("LevelBase")) _load = true;
}

void GameFsmStateLoadBaseLevel::OnUpdate(Game& owner, Machine& fsm, float dt) {
    GameFsmStateBase::OnUpdate(owner, fsm, dt);
    if (_load) ChangeState(fsm, GameFsmState::GameFsmStateHome);
}

void GameFsmStateLoadBaseLevel::OnExit(Game& owner, Machine& fsm, bool isShutdown) {
    GameFsmStateBase::OnExit(owner, fsm, isShutdown);
    GameEntry::Event().Unsubscribe(Framework::LoadSceneSuccessEventArgs::EventId,
                                   {this, &GameFsmStateLoadBaseLevel::OnLoadSceneSuccess});
}

}  // namespace KivGF
