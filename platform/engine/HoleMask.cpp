/*
 * Registers the component with its three loadable fields and keeps it in the world's
 * RenderRegistry from OnEnable to OnDisable.
 */
#include "platform/engine/HoleMask.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/RenderRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {
const auto kHoleMask = RegisterComponent<HoleMask>("HoleMask")
                           .Field("radius", &HoleMask::radius)
                           .Field("depth", &HoleMask::depth)
                           .Field("interiorColor", &HoleMask::interiorColor);
}  // namespace

// The larger of the x and z scales counts, mirrored or not, and y is ignored: radius 0.5 under
// scale (2, 1, -3) gives 1.5.
float HoleMask::worldRadius() const {
    const glm::vec3 s = transform().lossyScale();
    return radius * std::max(std::abs(s.x), std::abs(s.z));
}

void HoleMask::OnEnable() {
    World::Current().Service<RenderRegistry>().Add(*this);
}

void HoleMask::OnDisable() {
    World::Current().Service<RenderRegistry>().Remove(*this);
}

}  // namespace Engine
