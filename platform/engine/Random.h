#pragma once
// The engine's seeded random source. The same seed gives the same sequence on every machine.
#include <cstdint>

#include <glm/glm.hpp>

namespace Engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static float value();                         // [0, 1]
    static float Range(float min, float max);     // [min, max]
    static int Range(int min, int maxExclusive);  // [min, max), min when the range is empty
    static glm::vec2 insideUnitCircle();
    static glm::vec3 insideUnitSphere();
    static glm::vec3 onUnitSphere();
    static uint64_t NextBits();
};

// A small, fast generator with a fixed algorithm (xoshiro256**), for the engine's and the framework's
// random sources alike.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next();
    double NextDouble();  // [0, 1)
    int NextInt(int min, int maxExclusive);

private:
    uint64_t _s[4];
};

}  // namespace Engine
