// The flow's states, installed into the controller's flow machine when the program starts.
#include "controller/GameFsm.h"
#include "flow/states/GameFsmStateGoNext.h"
#include "flow/states/GameFsmStateHome.h"
#include "flow/states/GameFsmStateLoadBaseLevel.h"
#include "flow/states/GameFsmStateLoadLevel.h"
#include "flow/states/GameFsmStateLoadPlayer.h"
#include "flow/states/GameFsmStatePlaying.h"
#include "flow/states/GameFsmStateReLoadCurrentLevel.h"
#include "flow/states/GameFsmStateReadyGo.h"

namespace KivGF {

namespace {

// Pairs each state value with its object and hands ownership to the machine. The objects outlast
// single visits, which is why the states reset their flags in OnEnter.
void AddStates(GameFsm& fsm) {
    using S = GameFsmState;
    fsm.AddState(S::GameFsmStateHome, std::make_unique<GameFsmStateHome>());
    fsm.AddState(S::GameFsmStateLoadLevel, std::make_unique<GameFsmStateLoadLevel>());
    fsm.AddState(S::GameFsmStateLoadPlayer, std::make_unique<GameFsmStateLoadPlayer>());
    fsm.AddState(S::GameFsmStatePlaying, std::make_unique<GameFsmStatePlaying>());
    fsm.AddState(S::GameFsmStateReadyGo, std::make_unique<GameFsmStateReadyGo>());
    fsm.AddState(S::GameFsmStateGoNext, std::make_unique<GameFsmStateGoNext>());
    fsm.AddState(S::GameFsmStateLoadBaseLevel, std::make_unique<GameFsmStateLoadBaseLevel>());
    fsm.AddState(S::GameFsmStateReLoadCurrentLevel, std::make_unique<GameFsmStateReLoadCurrentLevel>());
}

// Initialising this constant registers the builder during static initialisation; the comma
// expression drops the call's result and yields true. Nothing refers to the constant by name, so
// in a static library the linker could leave this object out, and the registration with it.
const bool kInstalled = (GameFsm::SetStateBuilder(&AddStates), true);

}  // namespace

}  // namespace KivGF
