#pragma once
// What the ad service needs of the sound service and the settings store: muting a sound group ("Music",
// "Sound", "UISound") for the time of a video, and the player's stored mute switches to restore after.
#include <string>

namespace KivGF {

class IAdSound {
public:
    virtual ~IAdSound() = default;
    virtual void MuteSoundGroup(const std::string& group, bool mute) = 0;
    // A bool of the settings store ("Setting.MusicMuted"), `defaultValue` when it was never set.
    virtual bool GetStoredBool(const std::string& key, bool defaultValue) = 0;
};

}  // namespace KivGF
