#pragma once
// The recipes of the game's sound effects, UI sounds and music, by the asset name the sound tables
// give them. Everything is mono at 22.05 kHz: bright enough for small speakers, half the bytes of CD rate.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tools {

class SoundClips {
public:
    static constexpr int kSampleRate = 22050;

    // The 16-bit samples of the clip, or nothing when no recipe has this name.
    static std::optional<std::vector<int16_t>> Make(const std::string& assetName);
    static std::vector<std::string> Names();
};

}  // namespace Tools
