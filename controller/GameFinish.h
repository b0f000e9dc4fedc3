#pragma once
// How a game mode ended.
namespace KivGF {

enum class GameFinish { None = 0, Success = 1, Fail = 2 };

}  // namespace KivGF
