#pragma once
// Loads the base scene "LevelBase", sets the gravity, and asks for the bottom banner 5 s later; goes
// home once the base scene has loaded.
#include "controller/GameFsm.h"
#include "platform/framework/EventPool.h"

namespace KivGF {

class GameFsmStateLoadBaseLevel : public GameFsmStateBase {
public:
    void OnEnter(Game& owner, Machine& fsm) override;
    void OnUpdate(Game& owner, Machine& fsm, float dt) override;
    void OnExit(Game& owner, Machine& fsm, bool isShutdown) override;

    static constexpr float kBannerDelay = 5;  // seconds of scaled time

private:
    void OnLoadSceneSuccess(const void* sender, const Framework::GameEventArgs& e);
    bool _load = false;
};

}  // namespace KivGF
