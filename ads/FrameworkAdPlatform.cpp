/*
 * Backs the ad layer's sound and event interfaces with the game framework, using one process-wide
 * object for both. ConnectAll has to run before ad events or muting can reach the framework.
 */
#include "ads/FrameworkAdPlatform.h"

#include "ads/AdPlatform.h"
#include "ads/KivADEvent.h"
#include "platform/engine/object/ProcessWide.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/SoundGroup.h"

namespace KivGF {

namespace {
Engine::ProcessWide<FrameworkAdPlatform> g_platform;
}  // namespace

void FrameworkAdPlatform::MuteSoundGroup(const std::string& group, bool mute) {
    // For the run only: the stored switch is the player's and is what the video restores.
    if (Framework::SoundGroup* g = Framework::GameEntry::Sound().GetSoundGroup(group)) g->SetMute(mute);
}

bool FrameworkAdPlatform::GetStoredBool(const std::string& key, bool defaultValue) {
    return Framework::GameEntry::Setting().GetBool(key, defaultValue);
}

void FrameworkAdPlatform::Fire(const void* sender, const KivADEvent& e) {
    // The event queue takes ownership of what it is given, while `e` belongs to the caller, so the
    // data moves into a pooled event. The copy is made field by field: a field added to KivADEvent
    // needs a line here too.
    auto args = Framework::ReferencePool::Acquire<KivADEvent>();
    args->KivADType = e.KivADType;
    args->KivADAction = e.KivADAction;
    args->ADResult = e.ADResult;
    args->SDKPlatform = e.SDKPlatform;
    args->ADScene = e.ADScene;
    Framework::GameEntry::Event().Fire(sender, std::move(args));
}

void FrameworkAdPlatform::ConnectAll() {
    AdPlatform::Connect(&*g_platform, &*g_platform);
}

}  // namespace KivGF
