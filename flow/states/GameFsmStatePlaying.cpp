/*
 * Runs a level from the start report until the player finishes or restarts it. The event handlers
 * for finishing and restarting only raise flags, and OnUpdate reads them, so the state is never
 * changed from inside an event that is still being delivered. Collecting enough for the current
 * level is different: it reveals the next items at once and play continues.
 */
#include "flow/states/GameFsmStatePlaying.h"

#include "gameplay/LevelReader.h"
#include "gameplay/UserComponent.h"
#include "gameplay/camera/CameraFollower.h"
#include "platform/engine/io/Text.h"
#include "platform/framework/GameEntry.h"
#include "report/KivGameAnalytics.h"

namespace KivGF {

void GameFsmStatePlaying::OnEnter(Game& owner, Machine& fsm) {
    GameFsmStateBase::OnEnter(owner, fsm);
    // The same state object is used for each visit, so flags left from the last one would end play
    // at the first update.
    _goNext = false;
    _reload = false;
    CameraFollower::Instance()->SetTween(true);
    SubscribeEvent(GameFsm::Event_CollectEnough, {this, &GameFsmStatePlaying::OnCollectEnough});
    SubscribeEvent(GameFsm::Event_CollectNextEnough, {this, &GameFsmStatePlaying::OnCollectNextEnough});
    SubscribeEvent(GameFsm::Event_ReloadLevel, {this, &GameFsmStatePlaying::OnReloadLevel});
    // Entered again after every restart, so the start goes out again for the same level.
    KivGameAnalytics::Instance()->LevelStart(
        Engine::Text::Format("{0}", Framework::GameEntry::GetComponent<UserComponent>().GetUILevelId()), 0);
}

void GameFsmStatePlaying::OnCollectEnough(Machine&, const void*, const std::any&) {
    // Does not leave the state; the level is over only when Event_CollectNextEnough comes.
    LevelReader::Instance()->ShowNextItems();
}
void GameFsmStatePlaying::OnCollectNextEnough(Machine&, const void*, const std::any&) {
    _goNext = true;
}
void GameFsmStatePlaying::OnReloadLevel(Machine&, const void*, const std::any&) {
    _reload = true;
}

void GameFsmStatePlaying::OnUpdate(Game& owner, Machine& fsm, float dt) {
    GameFsmStateBase::OnUpdate(owner, fsm, dt);
    // Tested before the restart, so a finished level is not thrown away by a restart asked for in
    // the same frame.
    if (_goNext) {
        ChangeState(fsm, GameFsmState::GameFsmStateGoNext);
    } else if (_reload) {
        ChangeState(fsm, GameFsmState::GameFsmStateReLoadCurrentLevel);
    }
}

void GameFsmStatePlaying::OnExit(Game& owner, Machine& fsm, bool isShutdown) {
    GameFsmStateBase::OnExit(owner, fsm, isShutdown);
    // Each handler is removed with the same event and method pair it was added with.
    UnsubscribeEvent(GameFsm::Event_CollectEnough, {this, &GameFsmStatePlaying::OnCollectEnough});
    UnsubscribeEvent(GameFsm::Event_CollectNextEnough, {this, &GameFsmStatePlaying::OnCollectNextEnough});
    UnsubscribeEvent(GameFsm::Event_ReloadLevel, {this, &GameFsmStatePlaying::OnReloadLevel});
}

}  // namespace KivGF
