#pragma once
// Opens the home form and goes on to load the level at the next update.
#include "controller/GameFsm.h"

namespace KivGF {

class GameFsmStateHome : public GameFsmStateBase {
public:
    void OnEnter(Game& owner, Machine& fsm) override;
    void OnUpdate(Game& owner, Machine& fsm, float dt) override;
};

}  // namespace KivGF
