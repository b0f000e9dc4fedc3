/*
 * Plays a sound unless the last one played here, whatever its id, came 0.05 s ago or less.
 */
#include "gameplay/SoundExtension.h"

#include "platform/engine/object/ProcessWide.h"
#include "platform/engine/time/Time.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

namespace {
// Far enough back that the first request passes the test.
Engine::ProcessWide<double> s_lastPlayed{-1e9};
}  // namespace

void SoundExtension::PlaySoundContinue(int soundId) {
    const double now = Engine::Time::timeSinceLevelLoad();
    if (now - *s_lastPlayed <= kContinueSpacing) return;
    *s_lastPlayed = now;
    Framework::GameEntry::Sound().PlaySound(soundId);
}

}  // namespace KivGF
