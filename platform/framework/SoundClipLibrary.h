#pragma once
// The game's sounds are made by code, not shipped as recordings: a generator registered under a sound
// asset name makes the clip's samples on demand. A backend that needs samples (the SDL2_mixer one) asks
// here for the clip of an asset name and caches what it converts.
//
//   static const bool kCoin = SoundClipLibrary::Register("Assets/GameMain/Sounds/coin.wav", [] {
//       SoundClip clip;  // 44.1 kHz mono
//       ... fill clip.samples ...
//       return clip;
//   });
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Framework {

struct SoundClip {
    int sampleRate = 44100;      // samples per second per channel
    int channels = 1;            // interleaved when 2
    std::vector<float> samples;  // -1..1
    float Seconds() const {
        return sampleRate > 0 && channels > 0 ? static_cast<float>(samples.size()) / (sampleRate * channels)
                                              : 0.f;
    }
};

class SoundClipLibrary {
public:
    using Generator = std::function<SoundClip()>;
    // A registry of code, filled by static initialisers; false when the name is taken.
    static bool Register(const std::string& assetName, Generator generator);
    static bool Has(const std::string& assetName);
    // The clip made by the asset's generator; false (and why) when none is registered or it made an
    // empty or malformed clip.
    static bool Generate(const std::string& assetName, SoundClip& out, std::string& error);
    static std::vector<std::string> Names();
};

}  // namespace Framework
