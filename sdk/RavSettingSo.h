#pragma once
// The SDK layer's settings asset. Nothing reads it at run time; it is kept for the designers' project.
#include <string>

namespace RavSDK {

struct RavSettingSo {
    std::string AppKey;
};

}  // namespace RavSDK
