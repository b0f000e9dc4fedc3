/*
 * Holds two borrowed pointers that the ad layer looks up at the time of each use, so Connect can
 * replace them while the game runs. Connected objects have to outlive their connection, and Sound
 * and Events return null without one.
 */
#include "ads/AdPlatform.h"

#include "platform/engine/io/Log.h"
#include "platform/engine/object/ProcessWide.h"

namespace KivGF {

namespace {
Engine::ProcessWide<IAdSound*> g_sound{nullptr};
Engine::ProcessWide<IAdEventSink*> g_events{nullptr};
}  // namespace

void AdPlatform::Connect(IAdSound* sound, IAdEventSink* events) {
    g_sound = sound;
    g_events = events;
}

IAdSound* AdPlatform::Sound() {
    return *g_sound;
}

IAdEventSink* AdPlatform::Events() {
    return *g_events;
}

void AdPlatform::Fire(const void* sender, const KivADEvent& e) {
    if (IAdEventSink* sink = *g_events) return sink->Fire(sender, e);
    Engine::Log::Debug("KivADEvent type {0} action {1} dropped: no event pool connected", e.KivADType,
                       e.KivADAction);
}

}  // namespace KivGF
