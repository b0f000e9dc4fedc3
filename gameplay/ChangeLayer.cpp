/*
 * Switches its object between two layers; DropInHoleAble::IsHoleTrigger compares that layer with
 * LayerChanger, so this decides whether objects treat the volume as an open hole.
 */
#include "gameplay/ChangeLayer.h"

#include "gameplay/HoleLayers.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kChangeLayer = Engine::RegisterComponent<ChangeLayer>("ChangeLayer");
}  // namespace

void ChangeLayer::ChangeLayerToChanger() {
    gameObject().SetLayer(HoleLayers::LayerChanger());
}

void ChangeLayer::ChangeLayerToDefault() {
    gameObject().SetLayer(HoleLayers::Default());
}

}  // namespace KivGF
