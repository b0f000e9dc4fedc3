/*
 * Adds a frame's time, reports progress and completes a full timer: a one-shot stops, while a loop
 * with period 1 at 1.3 s goes on from 0.3.
 */
#include "base/timer/VantaTimerDate.h"

namespace RavSDK {

void VantaTimerDate::Advance(float scaledDelta, float unscaledDelta) {
    if (isComplete) return;
    Timer += UseTimeScale ? scaledDelta : unscaledDelta;
    if (UpdateActive) UpdateActive(Timer);
    if (Timer < duration) return;
    if (CompleteActive) CompleteActive();
    if (isLoop)
        Timer -= duration;
    else
        isComplete = true;
}

}  // namespace RavSDK
