#pragma once
// The framework's shared random source (its utility random), one per world, seeded from the world's seed
// (--seed) but apart from the engine's own source, so that drawing from one never shifts the other.
#include <cstdint>

namespace Framework {

class UtilityRandom {
public:
    static void SetSeed(uint64_t seed);
    // An int in [minValue, maxValue); minValue when the range is empty.
    static int GetRandom(int minValue, int maxValue);
    static double GetRandomDouble();  // [0, 1)
};

}  // namespace Framework
