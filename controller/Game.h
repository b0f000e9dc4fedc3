#pragma once
// The one game controller: owns the flow machine, knows the two player entities, the born points and
// the current level, holds the boost values, and paces interstitial ads. Gameplay and UI tell the flow
// what happened through its event operations.
#include <memory>
#include <string>

#include "base/SceneSingleton.h"
#include "base/util/Decimal.h"
#include "controller/GameFsm.h"
#include "platform/engine/object/Object.h"

namespace Engine {
class Transform;
}

namespace KivGF {

class PlayerEntity;
class MoverEntity;

class Game : public SceneSingleton<Game> {
public:
    Game();
    ~Game() override;

    std::unique_ptr<GameFsm> Fsm;
    Engine::Ref<PlayerEntity> Player;
    Engine::Ref<MoverEntity> Mover;
    Engine::Ref<Engine::Transform> PlayerBornPint;
    Engine::Ref<Engine::Transform> PlayerNextBornPoint;
    int CurrentLevelId = 0;
    std::string CurrentLevelName;
    Decimal SellIncrease;          // 0.2 while the sell boost runs, else 0
    bool CapacityNoLimit = false;  // while the capacity boost runs the hole is never full

    // Builds the flow machine and launches it in the base-level state. Called once, by the main procedure.
    void Init();

    void StartPlay();
    void CollectEnough();
    void CollectNextEnough();
    void Finish();
    void ReloadLevel();
    void ResetLevelData() {}

    // True at most once every 120 s of scaled time: asking at or after 120 s uses the permission up.
    bool CanShowAdInterstitial();
    float AdInterstitialTime() const { return _adInterstitialTimeAddi; }

    // 1 normally, 1.5 while the scale boost runs; a write passes on to the hole and the mover.
    float ScaleIncrease() const { return _scaleIncrease; }
    void SetScaleIncrease(float value);

    void Update() override;

    static constexpr float kInterstitialInterval = 120;  // seconds

private:
    void Fire(int eventId);

    float _scaleIncrease = 1;
    float _adInterstitialTimeAddi = 0;
    GameFsmState _loggedState{};
    bool _loggedAny = false;
};

}  // namespace KivGF
