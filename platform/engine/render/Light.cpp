/*
 * Registers the light's fields and type name for loading, and keeps enabled lights listed in the
 * world's RenderRegistry, from which the main light is taken.
 */
#include "platform/engine/render/Light.h"

#include "platform/engine/World.h"
#include "platform/engine/render/RenderRegistry.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
const bool kLightTypes = RegisterEnum<LightType>({{"Directional", LightType::Directional}});
const auto kLight = RegisterComponent<Light>("Light")
                        .Field("type", &Light::type)
                        .Field("color", &Light::color)
                        .Field("intensity", &Light::intensity)
                        .Field("ambientColor", &Light::ambientColor)
                        .Field("shadowStrength", &Light::shadowStrength)
                        .Field("shadowColor", &Light::shadowColor);
}  // namespace

Light* Light::main() {
    auto& lights = World::Current().Service<RenderRegistry>().lights();
    // The registry's order decides: with several lights enabled, the one at the front of its list
    // is used. Callers must be ready for null.
    return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() {
    World::Current().Service<RenderRegistry>().Add(*this);
}

void Light::OnDisable() {
    World::Current().Service<RenderRegistry>().Remove(*this);
}

}  // namespace Engine
