/*
 * Drives the level flow by passing frame time and game events to the flow machine. Init must come
 * first: until then Update only counts ad time, and an event is logged as an error and dropped.
 */
#include "controller/Game.h"

#include "controller/IScaleIncreaseTarget.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/time/Time.h"

namespace KivGF {

Game::Game() = default;
Game::~Game() = default;

void Game::Init() {
    Fsm = std::make_unique<GameFsm>(*this);
    Fsm->LaunchWithState(GameFsmState::GameFsmStateLoadBaseLevel);
}

void Game::Update() {
    // Counted before the null check, so the ad interval also runs while there is no flow machine.
    _adInterstitialTimeAddi += Engine::Time::deltaTime();
    if (!Fsm) return;  // not initialised yet: the flow has nothing to run
    Fsm->Update(Engine::Time::deltaTime());
    // Read after the update, so only the state a frame ends in is logged; the flag forces the
    // first log.
    if (!_loggedAny || Fsm->CurrentStateKey() != _loggedState) {
        _loggedAny = true;
        _loggedState = Fsm->CurrentStateKey();
        Engine::Log::Debug("Game flow is in '{0}'.", ToString(_loggedState));
    }
}

void Game::Fire(int eventId) {
    if (!Fsm) {
        Engine::Log::Error("Game event {0} before the game was initialised.", eventId);
        return;
    }
    Fsm->FireEvent(this, eventId);
}

void Game::StartPlay() {
    Fire(GameFsm::Event_GameStart);
}
void Game::CollectEnough() {
    Fire(GameFsm::Event_CollectEnough);
}
void Game::CollectNextEnough() {
    Fire(GameFsm::Event_CollectNextEnough);
}
void Game::Finish() {
    Fire(GameFsm::Event_Finish);
}
void Game::ReloadLevel() {
    Fire(GameFsm::Event_ReloadLevel);
}

bool Game::CanShowAdInterstitial() {
    if (_adInterstitialTimeAddi < kInterstitialInterval) return false;
    // Starts from 0, not from the excess: a grant at 130 s still needs a full 120 s more.
    _adInterstitialTimeAddi = 0;
    return true;
}

void Game::SetScaleIncrease(float value) {
    _scaleIncrease = value;
    // An empty reference or an object without the interface casts to null and is skipped.
    for (Engine::Object* target : {Player.GetObject(), Mover.GetObject()})
        if (auto* t = dynamic_cast<IScaleIncreaseTarget*>(target)) t->IncreaseScale(value);
}

}  // namespace KivGF
