#pragma once
// The game's procedures: the framework's, with nothing added.
#include "platform/framework/ProcedureBase.h"

namespace KivGF {

class ProcedureBase : public Framework::ProcedureBase {};

}  // namespace KivGF
