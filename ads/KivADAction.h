#pragma once
#include <cstdint>

namespace KivGF {

// What happened to an ad.
enum class KivADAction : int32_t {
    Undefined = 0,
    Clicked = 1,
    Show = 2,
    ShowFailed = 3,
    Close = 4,
    CloseWithReward = 5,
    CloseWithoutReward = 6,
    Request = 7,
    Loaded = 8,
    LoadFail = 9,
};

}  // namespace KivGF
