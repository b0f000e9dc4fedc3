#pragma once
// Raised (deferred) when the config could not be read or parsed.
#include "platform/framework/ReadDataFailureEventArgs.h"

namespace Framework {

class LoadConfigFailureEventArgs final : public ReadDataFailureEventArgs<LoadConfigFailureEventArgs> {};

}  // namespace Framework
