/*
 * Accepts every sound call without playing anything and appends its arguments to one list per kind
 * of call, trimming that list after each append.
 */
#include "platform/framework/NullSoundBackend.h"

#include "platform/engine/KeepRecent.h"

namespace Framework {

// Reports success for any request, so the error text stays untouched.
bool NullSoundBackend::Play(const SoundPlayRequest& request, std::string&) {
    _played.push_back(request);
    Engine::KeepRecent(_played);
    return true;
}

void NullSoundBackend::Stop(int serialId, float fadeOutSeconds) {
    _stopped.push_back({serialId, fadeOutSeconds});
    Engine::KeepRecent(_stopped);
}

void NullSoundBackend::SetGroupVolume(const std::string& groupName, float volume, bool muted) {
    _groupChanges.push_back({groupName, volume, muted});
    Engine::KeepRecent(_groupChanges);
}

void NullSoundBackend::Clear() {
    _played.clear();
    _stopped.clear();
    _groupChanges.clear();
}

}  // namespace Framework
