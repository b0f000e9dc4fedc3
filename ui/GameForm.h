#pragma once
// A form with nothing of its own beyond the form base; nothing in the game opens it.
#include "ui/UGuiForm.h"

namespace KivGF {

class GameForm : public UGuiForm {};

}  // namespace KivGF
