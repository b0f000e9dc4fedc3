/*
 * Gathers time up to the period, then fires a copy of the handle, which outlives the removal of
 * its entry.
 */
#include "base/timer/EveryHandleData.h"

namespace RavSDK {

void EveryHandleData::Call(int id, int time, float addTime) {
    curTime += addTime;
    if (curTime < static_cast<float>(maxTime)) return;
    curTime = 0;
    const EveryHandle fire = handle;
    if (fire) fire(id, time);
}

}  // namespace RavSDK
