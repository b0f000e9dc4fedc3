#pragma once
// The sound files the game plays: RIFF WAVE, 16-bit PCM, mono, little-endian, with nothing but the
// "fmt " and "data" chunks, so the same samples always give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace Tools {

class WaveFile {
public:
    static std::string Encode(const std::vector<int16_t>& samples, int sampleRate);
    // The samples of a 16-bit mono PCM file; false with the reason for anything else.
    static bool Decode(const std::string& bytes, std::vector<int16_t>& samples, int& sampleRate,
                       std::string& error);
};

}  // namespace Tools
