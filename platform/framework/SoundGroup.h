#pragma once
// A group of sounds played and silenced together ("Music", "Sound", "UISound"). Changing a group's mute
// or volume here lasts for the run only (an ad mutes the game for its length); the sound service's
// Mute and SetVolume also store the player's choice.
#include <string>

namespace Framework {

class SoundService;

class SoundGroup {
public:
    SoundGroup(std::string name, SoundService& owner) : _name(std::move(name)), _owner(&owner) {}

    const std::string& Name() const { return _name; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    float Volume() const { return _volume; }  // 0..1
    void SetVolume(float volume);             // clamped to 0..1

private:
    std::string _name;
    SoundService* _owner;
    bool _mute = false;
    float _volume = 1;
};

}  // namespace Framework
