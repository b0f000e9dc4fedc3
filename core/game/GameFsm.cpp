/*
 * Fills the flow machine with its states while it is being constructed, so the machine can be
 * launched as soon as it exists. Each state object is handed over as a unique_ptr under its own
 * key.
 */
#include "core/game/GameFsm.h"

#include "core/game/states/GameFsmStateGoNext.h"
#include "core/game/states/GameFsmStateHome.h"
#include "core/game/states/GameFsmStateLoadBaseLevel.h"
#include "core/game/states/GameFsmStateLoadLevel.h"
#include "core/game/states/GameFsmStateLoadPlayer.h"
#include "core/game/states/GameFsmStatePlaying.h"
#include "core/game/states/GameFsmStateReLoadCurrentLevel.h"
#include "core/game/states/GameFsmStateReadyGo.h"

namespace KivGF {

GameFsm::GameFsm(Game& owner) : KivFSM(owner) {
    using S = GameFsmState;
    // The key and the class must match on each line: the machine finds a state by the key alone,
    // and a mixed-up pair would still compile.
    AddState(S::GameFsmStateHome, std::make_unique<GameFsmStateHome>());
    AddState(S::GameFsmStateLoadLevel, std::make_unique<GameFsmStateLoadLevel>());
    AddState(S::GameFsmStateLoadPlayer, std::make_unique<GameFsmStateLoadPlayer>());
    AddState(S::GameFsmStatePlaying, std::make_unique<GameFsmStatePlaying>());
    AddState(S::GameFsmStateReadyGo, std::make_unique<GameFsmStateReadyGo>());
    AddState(S::GameFsmStateGoNext, std::make_unique<GameFsmStateGoNext>());
    AddState(S::GameFsmStateLoadBaseLevel, std::make_unique<GameFsmStateLoadBaseLevel>());
    AddState(S::GameFsmStateReLoadCurrentLevel, std::make_unique<GameFsmStateReLoadCurrentLevel>());
}

}  // namespace KivGF
