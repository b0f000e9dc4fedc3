#pragma once
// The game's procedures: the framework's, with nothing added.
#include "platform/framework/Procedure.h"

namespace KivGF {

class ProcedureBase : public Framework::Procedure {};

}  // namespace KivGF
