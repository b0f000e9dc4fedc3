#pragma once
// Raised (deferred) when a data table could not be read or parsed.
#include "platform/framework/ReadDataFailureEventArgs.h"

namespace Framework {

class LoadDataTableFailureEventArgs final : public ReadDataFailureEventArgs<LoadDataTableFailureEventArgs> {};

}  // namespace Framework
