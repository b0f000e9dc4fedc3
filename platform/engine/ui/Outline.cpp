/*
 * Registers the outline by name, with its colour and width as fields that can be set by name.
 */
#include "platform/engine/ui/Outline.h"

#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
const auto kOutline = RegisterComponent<Outline>("Outline")
                          .Field("effectColor", &Outline::effectColor)
                          .Field("effectDistance", &Outline::effectDistance);
}  // namespace

}  // namespace Engine
