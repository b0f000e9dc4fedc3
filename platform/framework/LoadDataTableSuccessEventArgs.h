#pragma once
// Raised (deferred) when a data table was read and parsed.
#include "platform/framework/ReadDataSuccessEventArgs.h"

namespace Framework {

class LoadDataTableSuccessEventArgs final : public ReadDataSuccessEventArgs<LoadDataTableSuccessEventArgs> {};

}  // namespace Framework
