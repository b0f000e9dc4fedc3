#include "platform/framework/UtilityRandom.h"

#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace Framework {

namespace {
// A fixed offset of the world's seed: the same seed gives the same framework sequence every run.
constexpr uint64_t kStream = 0x6a09e667f3bcc909ull;

class RandomState : public Engine::WorldService {
public:
    explicit RandomState(Engine::World& world) : source(world.options().seed ^ kStream) {}
    Engine::RandomSource source;
};

Engine::RandomSource& Source() {
    return Engine::World::Current().Service<RandomState>().source;
}
}  // namespace

void UtilityRandom::SetSeed(uint64_t seed) {
    Source().Seed(seed ^ kStream);
}

int UtilityRandom::GetRandom(int minValue, int maxValue) {
    return Source().NextInt(minValue, maxValue);
}

double UtilityRandom::GetRandomDouble() {
    return Source().NextDouble();
}

}  // namespace Framework
