#pragma once
// The flow's state keys.
#include <string>

namespace KivGF {

enum class GameFsmState {
    GameFsmStateHome = 0,
    GameFsmStateLoadLevel = 1,
    GameFsmStateLoadPlayer = 2,
    GameFsmStatePlaying = 3,
    GameFsmStateReadyGo = 4,
    GameFsmStateGoNext = 5,
    GameFsmStateLoadBaseLevel = 6,
    GameFsmStateLoadNextLevel = 7,  // declared; no state is registered under it
    GameFsmStateReLoadCurrentLevel = 8,
};

// "GameFsmStateHome", ...: the key's name in log texts.
std::string ToString(GameFsmState state);

}  // namespace KivGF
