#pragma once
// The game's flow machine: the eight level-flow states under their keys, and the flow's event ids.
#include "base/fsm/KivFSM.h"
#include "controller/GameFsmState.h"

namespace KivGF {

class Game;

class GameFsm : public Fsm::KivFSM<Game, GameFsmState> {
public:
    static constexpr int Event_GameStart = 10000;          // the first touch while ready (home form)
    static constexpr int Event_CollectEnough = 10001;      // the collected share reached the ratio
    static constexpr int Event_CollectNextEnough = 10002;  // a next item was swallowed
    static constexpr int Event_Finish = 10003;             // the success form's continue button
    static constexpr int Event_ReloadLevel = 10004;        // restart confirmed in the settings form

    // Adds one state per key: Home, LoadLevel, LoadPlayer, Playing, ReadyGo, GoNext, LoadBaseLevel,
    // ReLoadCurrentLevel, through the builder that the flow installs (the states live above the
    // controller); without one the machine has no states.
    explicit GameFsm(Game& owner);

    using StateBuilder = void (*)(GameFsm&);
    static void SetStateBuilder(StateBuilder builder);
};

using GameFsmStateBase = Fsm::KivFSMState<Game, GameFsmState>;

}  // namespace KivGF
