#pragma once
// A frame timer of the timer service: one-shot with per-frame progress, or looping with a fixed period.
#include "platform/engine/object/Delegate.h"

namespace RavSDK {

using VantaCompleteHandler = Engine::Delegate<void()>;
using VantaUpdateHandler = Engine::Delegate<void(float)>;  // seconds run so far

struct VantaTimerDate {
    int id = 0;
    float duration = 0;  // seconds
    float Timer = 0;     // seconds
    bool UseTimeScale = false;
    bool isLoop = false;
    bool isComplete = false;
    VantaCompleteHandler CompleteActive;
    VantaUpdateHandler UpdateActive;

    // One frame of scaled or unscaled time (seconds). A looping timer keeps what lies beyond its period,
    // and completes at most once per frame.
    void Advance(float scaledDelta, float unscaledDelta);
};

}  // namespace RavSDK
