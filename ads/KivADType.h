#pragma once
#include <cstdint>

namespace KivGF {

// The kind of an ad.
enum class KivADType : int32_t {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6,
    Splash = 7,
    Native = 8,
};

}  // namespace KivGF
