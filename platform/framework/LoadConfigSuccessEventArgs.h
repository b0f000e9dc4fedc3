#pragma once
// Raised (deferred) when the config was read and parsed.
#include "platform/framework/ReadDataSuccessEventArgs.h"

namespace Framework {

class LoadConfigSuccessEventArgs final : public ReadDataSuccessEventArgs<LoadConfigSuccessEventArgs> {};

}  // namespace Framework
