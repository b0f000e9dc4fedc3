/*
 * Registers the opening's fields for loading by name, works out its radius in the world, and keeps
 * it listed in the RenderRegistry while enabled.
 */
#include "platform/engine/render/GroundOpening.h"

#include <cmath>

#include "platform/engine/World.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/RenderRegistry.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
const auto kGroundOpening = RegisterComponent<GroundOpening>("GroundOpening")
                                .Field("radius", &GroundOpening::radius)
                                .Field("depth", &GroundOpening::depth)
                                .Field("interiorColor", &GroundOpening::interiorColor);
}  // namespace

float GroundOpening::worldRadius() const {
    const glm::vec3 s = transform().lossyScale();
    // Absolute values keep a mirrored scale from making the radius negative: 0.5 at scale (-3, 1,
    // 2) gives 1.5.
    return radius * std::max(std::abs(s.x), std::abs(s.z));
}

void GroundOpening::OnEnable() {
    World::Current().Service<RenderRegistry>().Add(*this);
}

void GroundOpening::OnDisable() {
    World::Current().Service<RenderRegistry>().Remove(*this);
}

}  // namespace Engine
