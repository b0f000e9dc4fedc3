/*
 * Picks the axis with the smaller screen-to-reference ratio, then lets the base scaler work with
 * that choice.
 */
#include "ui/KivCanvasScaler.h"

#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kScaler =
    Engine::RegisterComponent<KivCanvasScaler>("KivCanvasScaler").Base<Engine::CanvasScaler>();
}  // namespace

void KivCanvasScaler::HandleScaleWithScreenSize() {
    const glm::vec2 screen = screenSize();
    const float widthRatio = screen.x / referenceResolution.x;
    const float heightRatio = screen.y / referenceResolution.y;
    // With a 1080 by 1920 reference, a 1080 by 2400 screen compares 1 with 1.25 and gets 0.
    matchWidthOrHeight = widthRatio < heightRatio ? 0.f : 1.f;
    CanvasScaler::HandleScaleWithScreenSize();
}

}  // namespace KivGF
