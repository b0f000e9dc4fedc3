#pragma once
// White noise from a 32-bit xorshift: the same seed gives the same samples on every machine, which the
// standard library's distributions do not promise.
#include <cstdint>

namespace Tools {

class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    // In [-1, 1).
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<double>(_state) / 2147483648.0 - 1.0;
    }

private:
    uint32_t _state;
};

}  // namespace Tools
