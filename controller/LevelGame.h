#pragma once
// The level-by-level game mode; it adds nothing to its base.
#include "controller/GameBase.h"

namespace KivGF {

class LevelGame : public GameBase {};

}  // namespace KivGF
