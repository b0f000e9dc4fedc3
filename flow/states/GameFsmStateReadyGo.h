#pragma once
// Waits for the player's first touch on the home form, with the camera on the mover in its home view.
#include "controller/GameFsm.h"

namespace KivGF {

class GameFsmStateReadyGo : public GameFsmStateBase {
public:
    void OnEnter(Game& owner, Machine& fsm) override;
    void OnUpdate(Game& owner, Machine& fsm, float dt) override;
    void OnExit(Game& owner, Machine& fsm, bool isShutdown) override;

private:
    void OnGameStart(Machine& fsm, const void* sender, const std::any& data);
    bool _start = false;
};

}  // namespace KivGF
