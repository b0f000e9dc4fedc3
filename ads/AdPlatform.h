#pragma once
// The ad layer's connection to the application framework: the sound service (with the settings store)
// and the event pool. Whoever starts the game connects them once; unconnected, muting does nothing and
// events are dropped, each with a debug line. Neither is owned, and a new World disconnects both.
#include "ads/IAdEventSink.h"
#include "ads/IAdSound.h"

namespace KivGF {

class AdPlatform {
public:
    static void Connect(IAdSound* sound, IAdEventSink* events);
    static IAdSound* Sound();
    static IAdEventSink* Events();
    static void Fire(const void* sender, const KivADEvent& e);
};

}  // namespace KivGF
