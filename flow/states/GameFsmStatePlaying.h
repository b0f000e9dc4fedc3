#pragma once
// Play: reports the level start, shows the next items when enough is collected, and moves on when a
// next item is swallowed or a restart is asked (moving on wins when both come in one frame).
#include "controller/GameFsm.h"

namespace KivGF {

class GameFsmStatePlaying : public GameFsmStateBase {
public:
    void OnEnter(Game& owner, Machine& fsm) override;
    void OnUpdate(Game& owner, Machine& fsm, float dt) override;
    void OnExit(Game& owner, Machine& fsm, bool isShutdown) override;

private:
    void OnCollectEnough(Machine& fsm, const void* sender, const std::any& data);
    void OnCollectNextEnough(Machine& fsm, const void* sender, const std::any& data);
    void OnReloadLevel(Machine& fsm, const void* sender, const std::any& data);
    bool _goNext = false;
    bool _reload = false;
};

}  // namespace KivGF
