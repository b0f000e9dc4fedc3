/*
 * Registers the shadow by name, with its colour and offset as fields that can be set by name.
 */
#include "platform/engine/ui/Shadow.h"

#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
const auto kShadow = RegisterComponent<Shadow>("Shadow")
                         .Field("effectColor", &Shadow::effectColor)
                         .Field("effectDistance", &Shadow::effectDistance);
}  // namespace

}  // namespace Engine
