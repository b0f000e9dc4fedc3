#pragma once
// Shows the mover and the hole for a new game, or puts the ones already shown at the new born point;
// goes on once both exist and the hole follows the mover.
#include "controller/GameFsm.h"
#include "platform/framework/EventPool.h"

namespace KivGF {

class GameFsmStateLoadPlayer : public GameFsmStateBase {
public:
    void OnEnter(Game& owner, Machine& fsm) override;
    void OnUpdate(Game& owner, Machine& fsm, float dt) override;
    void OnExit(Game& owner, Machine& fsm, bool isShutdown) override;

    // The state's identity in the show requests it makes.
    int Sender() const;

private:
    void OnShowEntitySuccess(const void* sender, const Framework::GameEventArgs& e);
};

}  // namespace KivGF
