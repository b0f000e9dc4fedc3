#pragma once
// Raised (deferred) when a dictionary could not be read or parsed.
#include "platform/framework/ReadDataFailureEventArgs.h"

namespace Framework {

class LoadDictionaryFailureEventArgs final : public ReadDataFailureEventArgs<LoadDictionaryFailureEventArgs> {
};

}  // namespace Framework
