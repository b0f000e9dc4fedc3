#pragma once
// One loop timer of the timer service: it fills a step of whole seconds and calls back each time the step
// is full.
#include "platform/engine/object/Delegate.h"

namespace RavSDK {

// Told the seconds of a step: the full step when it completes, the unfinished part on a flush or removal.
using LoopTimerCallBack = Engine::Delegate<void(int)>;

struct LoopTimerData {
    int id = 0;
    int LoopSteepTime = 0;      // seconds in one step
    bool UseGamePause = false;  // flushes its partial step when the app loses focus
    bool UseTimeScale = false;  // false: the step fills with unscaled time
    LoopTimerCallBack CompleteActive;
    float Timer = 0;  // seconds in the current step
    bool IsPause = false;
    float TotalTime = 0;  // seconds of scaled time counted in all
};

}  // namespace RavSDK
