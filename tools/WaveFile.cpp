/*
 * Converts 16-bit mono samples to the bytes of a WAVE file and back. Encode writes one fixed
 * 44-byte header followed by the samples, and Decode accepts only that layout, reading fields at
 * fixed offsets. Both go through Put and Get, so the host's byte order doesn't matter.
 */
#include "tools/WaveFile.h"

namespace Tools {

namespace {

// Lowest byte first: 22050 is 0x5622, so four bytes come out as 22 56 00 00.
void Put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The caller checks the bounds. The cast to unsigned char stops bytes from 0x80 up from being
// sign-extended.
uint32_t Get(const std::string& in, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

constexpr size_t kHeaderBytes = 44;

}  // namespace

std::string WaveFile::Encode(const std::vector<int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(kHeaderBytes + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);                                     // size of the fmt chunk
    Put(out, 1, 2);                                      // PCM
    Put(out, 1, 2);                                      // mono
    Put(out, static_cast<uint32_t>(sampleRate), 4);      // frames per second
    Put(out, static_cast<uint32_t>(sampleRate) * 2, 4);  // bytes per second
    Put(out, 2, 2);                                      // bytes per frame
    Put(out, 16, 2);                                     // bits per sample
    out += "data";
    Put(out, dataBytes, 4);
    for (int16_t s : samples) Put(out, static_cast<uint16_t>(s), 2);
    return out;
}

bool WaveFile::Decode(const std::string& bytes, std::vector<int16_t>& samples, int& sampleRate,
                      std::string& error) {
    // The size test comes first because the later checks read fixed offsets.
    if (bytes.size() < kHeaderBytes || bytes.compare(0, 4, "RIFF") != 0 ||
        bytes.compare(8, 8, "WAVEfmt ") != 0 || bytes.compare(36, 4, "data") != 0) {
        error = "not a plain RIFF WAVE file";
        return false;
    }
    if (Get(bytes, 20, 2) != 1 || Get(bytes, 22, 2) != 1 || Get(bytes, 34, 2) != 16) {
        error = "not 16-bit mono PCM";
        return false;
    }
    const uint32_t dataBytes = Get(bytes, 40, 4);
    // Bytes after the data chunk are accepted and ignored.
    if (dataBytes % 2 != 0 || kHeaderBytes + dataBytes > bytes.size()) {
        error = "the data chunk runs past the end of the file";
        return false;
    }
    // Outputs are written only after every check, so a failure leaves samples and sampleRate
    // unchanged.
    sampleRate = static_cast<int>(Get(bytes, 24, 4));
    samples.resize(dataBytes / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(static_cast<uint16_t>(Get(bytes, kHeaderBytes + 2 * i, 2)));
    return true;
}

}  // namespace Tools
