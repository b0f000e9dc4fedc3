#include "platform/framework/SharedRandom.h"

#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace Framework {

namespace {

// Keeps the framework's draws on another sequence than the engine's, which starts from the same seed.
constexpr uint64_t kStream = 0x6672616D65776B31ull;

class SharedRandomState : public Engine::WorldService {
public:
    explicit SharedRandomState(Engine::World& world) : source(world.options().seed ^ kStream) {}
    Engine::RandomSource source;
};

Engine::RandomSource& Source() {
    return Engine::World::Current().Service<SharedRandomState>().source;
}

}  // namespace

int SharedRandom::Next(int min, int maxExclusive) {
    return Source().NextInt(min, maxExclusive);
}

double SharedRandom::NextDouble() {
    return Source().NextDouble();
}

void SharedRandom::Seed(uint64_t seed) {
    Source().Seed(seed ^ kStream);
}

}  // namespace Framework
