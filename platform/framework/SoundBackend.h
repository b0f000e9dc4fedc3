#pragma once
// What actually makes the sound: the sound service decides what plays in which group and how loud; a
// backend plays it. NullSoundBackend (headless runs, tests) records what it is asked; the SDL2_mixer
// backend of platform/audio plays the WAV files of the asset folder on the device's audio output.
#include <string>

namespace Framework {

struct SoundPlayRequest {
    int serialId = 0;       // the service's id of this playing sound
    std::string assetName;  // "Assets/GameMain/Sounds/....wav"
    std::string groupName;  // "Music", "Sound", "UISound"
    int priority = 0;       // a busy group gives way to higher priorities
    bool loop = false;
    float volumeInGroup = 1;  // 0..1, the sound's own volume
    float groupVolume = 1;    // 0..1, the group's volume; the output is volumeInGroup * groupVolume
    bool groupMuted = false;  // plays silently while true
    float spatialBlend = 0;   // 0 flat, 1 fully positional
    float maxDistance = 100;  // world units of audibility for positional sounds
    float fadeInSeconds = 0;
};

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Starts the sound; false (and why) when it cannot be played.
    virtual bool Play(const SoundPlayRequest& request, std::string& error) = 0;
    virtual void Stop(int serialId, float fadeOutSeconds) = 0;
    // A group's volume or mute changed: sounds already playing in it follow.
    virtual void SetGroupVolume(const std::string& groupName, float volume, bool muted) = 0;
};

}  // namespace Framework
