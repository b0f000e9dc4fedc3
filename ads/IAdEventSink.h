#pragma once
// Where the ad layer's events go: the framework event pool's deferred Fire (delivered on the next
// frame), with the object that raised the event as sender.
#include "ads/KivADEvent.h"

namespace KivGF {

class IAdEventSink {
public:
    virtual ~IAdEventSink() = default;
    virtual void Fire(const void* sender, const KivADEvent& e) = 0;
};

}  // namespace KivGF
