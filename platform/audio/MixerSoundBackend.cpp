/*
 * Plays the sound service's requests through SDL_mixer. Each sound group gets its own block of
 * mixer channels on first use; Play finds the clip, picks a channel in that block and notes the
 * sound's serial id in _playing, which is indexed by channel. Stopping and the queries find the
 * channel again through that id. Clips stay cached until the destructor. Where no device opens,
 * OpenOrSilence supplies a null backend instead.
 */
#include "platform/audio/MixerSoundBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>

#include "platform/audio/QuietAlsa.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/scene/Assets.h"
#include "platform/framework/NullSoundBackend.h"

namespace Audio {

namespace {
int Milliseconds(float seconds) {
    // Adding 0.5 makes the truncating cast round to the nearest millisecond: 0.0006 s becomes 1.1
    // and then 1. Negative times become 0.
    return std::max(0, static_cast<int>(seconds * 1000.f + 0.5f));
}
}  // namespace

// ===================================================================================================
// [SECTION] the device
// ===================================================================================================

std::unique_ptr<MixerSoundBackend> MixerSoundBackend::Open(std::string& error) {
    // SDL tries its drivers in turn; ALSA's complaints about a machine without a sound card go to the
    // debug log, and the one line that matters is ours.
    QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        // Balances the initialisation above, since no object exists yet whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Gives up the mixer's default channels, so that channels exist only in the blocks GroupFor
    // adds.
    Mix_AllocateChannels(0);
    return std::unique_ptr<MixerSoundBackend>(new MixerSoundBackend());
}

std::unique_ptr<Framework::SoundBackend> MixerSoundBackend::OpenOrSilence() {
    std::string error;
    if (auto device = Open(error)) return device;
    Engine::Log::Warning("No sound device ({0}); the game plays silently.", error);
    return std::make_unique<Framework::NullSoundBackend>();
}

MixerSoundBackend::~MixerSoundBackend() {
    // The order matters: -1 halts all channels so none still reads a chunk, then the chunks are
    // freed, and the device is closed last.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : _clips) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// ===================================================================================================
// [SECTION] clips and channels
// ===================================================================================================

Mix_Chunk* MixerSoundBackend::ClipFor(const std::string& assetName, std::string& error) {
    if (auto it = _clips.find(assetName); it != _clips.end()) return it->second;
    const std::filesystem::path file = Engine::Assets::Resolve(assetName);
    std::error_code ec;
    // The error_code overload reports a file system error as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no sound file " + file.string();
        return nullptr;
    }
    // The mixer converts the file to the device's rate, format and channels once, here.
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        error = file.string() + " cannot be read as a sound: " + Mix_GetError();
        return nullptr;
    }
    // Only a successful load is cached, so a missing or unreadable file is tried again at the next
    // request.
    return _clips[assetName] = chunk;
}

MixerSoundBackend::Group& MixerSoundBackend::GroupFor(const std::string& name) {
    auto it = _groups.find(name);
    if (it != _groups.end()) return it->second;
    // A new group takes the next block of channels.
    Group g;
    // Groups are not removed, so their number gives the next block. With n channels per group, the
    // third group starts at 2n and the total becomes 3n; raising the total leaves the lower
    // channels playing.
    g.firstChannel = static_cast<int>(_groups.size()) * kChannelsPerGroup;
    const int total = g.firstChannel + kChannelsPerGroup;
    Mix_AllocateChannels(total);
    // Keeps one entry per mixer channel, which the indexing by channel number relies on.
    _playing.resize(static_cast<size_t>(total));
    // The first channel doubles as the mixer's group tag, which makes it unique to the block.
    Mix_GroupChannels(g.firstChannel, total - 1, g.firstChannel);
    return _groups.emplace(name, g).first->second;
}

int MixerSoundBackend::FreeChannel(const Group& g, int priority) {
    int lowest = -1;
    for (int ch = g.firstChannel; ch < g.firstChannel + kChannelsPerGroup; ++ch) {
        // A silent channel is taken at once, whatever the priorities of the others.
        if (!Mix_Playing(ch)) return ch;
        if (lowest < 0 || _playing[ch].priority < _playing[lowest].priority) lowest = ch;
    }
    // Only a strictly lower priority is displaced, and the first of equals is chosen. With busy
    // priorities 5, 3, 3 a request of 4 halts the second channel, while a request of 3 gets -1.
    if (lowest >= 0 && _playing[lowest].priority < priority) {
        Mix_HaltChannel(lowest);
        return lowest;
    }
    return -1;
}

int MixerSoundBackend::MixerVolume(const Group& g, float volumeInGroup) const {
    // Muting sets the volume to 0 without stopping the sound, so it runs on and can become audible
    // again.
    if (g.muted) return 0;
    const float v = std::clamp(volumeInGroup, 0.f, 1.f) * std::clamp(g.volume, 0.f, 1.f);
    // Scales to the mixer's range of 0 to 128, rounded: 0.5 in a group at 0.5 gives 0.25, hence
    // 32.
    return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
}

// ===================================================================================================
// [SECTION] the service's calls
// ===================================================================================================

bool MixerSoundBackend::Play(const Framework::SoundPlayRequest& r, std::string& error) {
    // The clip comes first, so that a sound that cannot be loaded does not cost another one its
    // channel.
    Mix_Chunk* clip = ClipFor(r.assetName, error);
    if (!clip) return false;
    Group& g = GroupFor(r.groupName);
    g.volume = r.groupVolume;
    g.muted = r.groupMuted;
    const int ch = FreeChannel(g, r.priority);
    if (ch < 0) {
        error =
            "every channel of sound group '" + r.groupName + "' plays a sound of higher or equal priority";
        return false;
    }
    // A channel keeps the volume of its previous sound, so it is set before the start.
    Mix_Volume(ch, MixerVolume(g, r.volumeInGroup));
    // For the mixer -1 repeats endlessly and 0 plays once.
    const int loops = r.loop ? -1 : 0;
    const int started = r.fadeInSeconds > 0
                            ? Mix_FadeInChannel(ch, clip, loops, Milliseconds(r.fadeInSeconds))
                            : Mix_PlayChannel(ch, clip, loops);
    if (started < 0) {
        error = Mix_GetError();
        return false;
    }
    // Written only after a successful start, replacing the entry of the channel's previous sound.
    _playing[ch] = {r.serialId, r.priority, r.volumeInGroup, r.groupName};
    return true;
}

int MixerSoundBackend::ChannelOf(int serialId) const {
    // Entries are not cleared when a sound ends, so a matching id counts only while its channel is
    // playing.
    for (size_t ch = 0; ch < _playing.size(); ++ch)
        if (_playing[ch].serialId == serialId && Mix_Playing(static_cast<int>(ch)))
            return static_cast<int>(ch);
    return -1;
}

void MixerSoundBackend::Stop(int serialId, float fadeOutSeconds) {
    const int ch = ChannelOf(serialId);
    if (ch < 0) return;
    // During a fade-out the channel still counts as playing, so IsPlaying stays true until the
    // fade ends.
    if (fadeOutSeconds > 0)
        Mix_FadeOutChannel(ch, Milliseconds(fadeOutSeconds));
    else
        Mix_HaltChannel(ch);
}

void MixerSoundBackend::SetGroupVolume(const std::string& groupName, float volume, bool muted) {
    Group& g = GroupFor(groupName);
    g.volume = volume;
    g.muted = muted;
    // Idle channels are set as well, which does no harm because Play sets the volume again.
    for (int ch = g.firstChannel; ch < g.firstChannel + kChannelsPerGroup; ++ch)
        Mix_Volume(ch, MixerVolume(g, _playing[ch].volumeInGroup));
}

bool MixerSoundBackend::IsPlaying(int serialId) const {
    return ChannelOf(serialId) >= 0;
}

int MixerSoundBackend::ChannelVolume(int serialId) const {
    const int ch = ChannelOf(serialId);
    // A volume of -1 asks the mixer for the current value without changing it.
    return ch < 0 ? -1 : Mix_Volume(ch, -1);
}

}  // namespace Audio
