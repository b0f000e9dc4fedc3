#pragma once
// The sound service's backend on a real audio device, through SDL2_mixer. Every sound is a WAV file of
// the asset folder ("Assets/GameMain/Sounds/x.wav"), read and converted to the device's format on its
// first play and kept. Each sound
// group owns its own mixer channels, so a group's volume and mute act on exactly its channels (the
// mixer has no group volume of its own); a group with every channel busy gives a channel to a new
// sound only when that sound's priority is higher than the lowest one playing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/SoundBackend.h"

struct Mix_Chunk;

namespace Audio {

class MixerSoundBackend final : public Framework::SoundBackend {
public:
    static constexpr int kChannelsPerGroup = 8;

    // The device backend, or null with the reason when no audio device opens.
    static std::unique_ptr<MixerSoundBackend> Open(std::string& error);
    // The device backend, or, when no device opens, the silent one, with a log line that says so.
    static std::unique_ptr<Framework::SoundBackend> OpenOrSilence();
    ~MixerSoundBackend() override;
    MixerSoundBackend(const MixerSoundBackend&) = delete;
    MixerSoundBackend& operator=(const MixerSoundBackend&) = delete;

    bool Play(const Framework::SoundPlayRequest& request, std::string& error) override;
    void Stop(int serialId, float fadeOutSeconds) override;
    void SetGroupVolume(const std::string& groupName, float volume, bool muted) override;

    // --- what is playing, for the game's diagnostics and tests ---
    bool IsPlaying(int serialId) const;
    // The mixer volume (0..128) of the channel playing the sound, or -1.
    int ChannelVolume(int serialId) const;
    int ChannelOf(int serialId) const;

private:
    struct Group {
        int firstChannel = 0;
        float volume = 1;
        bool muted = false;
    };
    struct Playing {
        int serialId = 0;
        int priority = 0;
        float volumeInGroup = 1;
        std::string group;
    };

    MixerSoundBackend() = default;
    Mix_Chunk* ClipFor(const std::string& assetName, std::string& error);
    Group& GroupFor(const std::string& name);
    int FreeChannel(const Group& g, int priority);
    int MixerVolume(const Group& g, float volumeInGroup) const;

    std::map<std::string, Mix_Chunk*> _clips;  // owned; each in the device's format
    std::map<std::string, Group> _groups;
    std::vector<Playing> _playing;  // by channel
};

}  // namespace Audio
