#pragma once
// Raised (deferred) when a dictionary was read and parsed.
#include "platform/framework/ReadDataSuccessEventArgs.h"

namespace Framework {

class LoadDictionarySuccessEventArgs final : public ReadDataSuccessEventArgs<LoadDictionarySuccessEventArgs> {
};

}  // namespace Framework
