#include "platform/framework/NullSoundBackend.h"

namespace Framework {

bool NullSoundBackend::Play(const SoundPlayRequest& request, std::string&) {
    _played.push_back(request);
    return true;
}

void NullSoundBackend::Stop(int serialId, float fadeOutSeconds) {
    _stopped.push_back({serialId, fadeOutSeconds});
}

void NullSoundBackend::SetGroupVolume(const std::string& groupName, float volume, bool muted) {
    _groupChanges.push_back({groupName, volume, muted});
}

void NullSoundBackend::Clear() {
    _played.clear();
    _stopped.clear();
    _groupChanges.clear();
}

}  // namespace Framework
