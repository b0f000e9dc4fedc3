#pragma once
// The framework's shared random source, apart from the engine's (Engine::Random): the game's general
// random picks (a swallow sound, a float in a range, an array stirred) draw from it. It is seeded from
// the world's seed on a stream of its own, so the same --seed gives the same game and drawing from one
// source never shifts the other; every new World starts it afresh.
#include <cstdint>

namespace Framework {

class SharedRandom {
public:
    static int Next(int min, int maxExclusive);  // [min, max); min when the range is empty
    static double NextDouble();                  // [0, 1)
    static void Seed(uint64_t seed);
};

}  // namespace Framework
