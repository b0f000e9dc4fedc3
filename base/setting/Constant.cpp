/*
 * Asks the engine for a layer's number by name on each call; no result is cached here.
 */
#include "base/setting/Constant.h"

#include "platform/engine/object/LayerMask.h"

namespace KivGF::Constant {

int Layer::DefaultLayerId() {
    return Engine::LayerMask::NameToLayer(DefaultLayerName);
}
int Layer::UILayerId() {
    return Engine::LayerMask::NameToLayer(UILayerName);
}
int Layer::TargetableObjectLayerId() {
    return Engine::LayerMask::NameToLayer(TargetableObjectLayerName);
}

}  // namespace KivGF::Constant
