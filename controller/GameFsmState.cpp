/*
 * Turns a flow state key into the text that the controller's state log prints.
 */
#include "controller/GameFsmState.h"

namespace KivGF {

std::string ToString(GameFsmState state) {
    // There is no default branch, so a compiler can warn when a new key lacks its case.
    switch (state) {
        case GameFsmState::GameFsmStateHome:
            return "GameFsmStateHome";
        case GameFsmState::GameFsmStateLoadLevel:
            return "GameFsmStateLoadLevel";
        case GameFsmState::GameFsmStateLoadPlayer:
            return "GameFsmStateLoadPlayer";
        case GameFsmState::GameFsmStatePlaying:
            return "GameFsmStatePlaying";
        case GameFsmState::GameFsmStateReadyGo:
            return "GameFsmStateReadyGo";
        case GameFsmState::GameFsmStateGoNext:
            return "GameFsmStateGoNext";
        case GameFsmState::GameFsmStateLoadBaseLevel:
            return "GameFsmStateLoadBaseLevel";
        case GameFsmState::GameFsmStateLoadNextLevel:
            return "GameFsmStateLoadNextLevel";
        case GameFsmState::GameFsmStateReLoadCurrentLevel:
            return "GameFsmStateReLoadCurrentLevel";
    }
    // Reached only by a value without an enumerator: a key cast from 42 gives "42", so the log
    // still shows something usable.
    return std::to_string(static_cast<int>(state));
}

}  // namespace KivGF
