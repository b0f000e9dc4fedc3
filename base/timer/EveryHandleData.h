#pragma once
// A repeating clock callback of the timer service: it gathers the time of each pass and fires once the
// gathered amount reaches its period.
#include "platform/engine/object/Delegate.h"

namespace RavSDK {

// (id, whole units left until the id's due time, or 0 when the id has none)
using EveryHandle = Engine::Delegate<void(int, int)>;

struct EveryHandleData {
    EveryHandle handle;
    int maxTime = 1;    // the period, in the pass's unit (ms, s or min)
    float curTime = 0;  // gathered since the last call, same unit

    // Fires at most once per pass; whatever lies beyond the period is dropped. The handle may remove this
    // entry, so nothing of it is touched after the call.
    void Call(int id, int time, float addTime);
};

}  // namespace RavSDK
