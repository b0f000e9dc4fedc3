/*
 * Draws numbers, ranges and random points from the current world's RandomSource. The static Random
 * methods all end in Next, so each draw shifts the results of later ones, and InitState restarts
 * the sequence.
 */
#include "platform/engine/Random.h"

#include <cmath>

#include "platform/engine/World.h"

namespace Engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

RandomSource& Source() {
    return World::Current().random();
}
}  // namespace

void RandomSource::Seed(uint64_t seed) {
    // SplitMix advances the seed copy at each call, so the four words differ and even seed 0
    // avoids the all-zero state, in which the generator would stick.
    for (auto& s : _s) s = SplitMix(seed);
}

uint64_t RandomSource::Next() {
    const uint64_t result = Rotl(_s[1] * 5, 7) * 9;
    const uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 45);
    return result;
}

double RandomSource::NextDouble() {
    // The top 53 bits over 2^53, so 1 is never reached.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

int RandomSource::NextInt(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, as the span can exceed an int. From -2 to 3 it is 5, giving -2 to 2.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

void Random::InitState(uint64_t seed) {
    Source().Seed(seed);
}
float Random::value() {
    // 24 bits over 2^24 - 1, so both 0 and 1 can occur.
    return static_cast<float>(static_cast<double>(Source().Next() >> 40) / 16777215.0);
}
float Random::Range(float min, float max) {
    return min + (max - min) * value();
}
int Random::Range(int min, int maxExclusive) {
    return Source().NextInt(min, maxExclusive);
}
uint64_t Random::NextBits() {
    return Source().Next();
}

glm::vec2 Random::insideUnitCircle() {
    const float a = Range(0.f, 6.2831853f);
    // The root spreads points evenly over the area instead of crowding the centre.
    const float r = std::sqrt(value());
    return {r * std::cos(a), r * std::sin(a)};
}

glm::vec3 Random::onUnitSphere() {
    const float z = Range(-1.f, 1.f);
    const float a = Range(0.f, 6.2831853f);
    const float r = std::sqrt(std::max(0.f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

glm::vec3 Random::insideUnitSphere() {
    return onUnitSphere() * std::cbrt(value());
}

}  // namespace Engine
