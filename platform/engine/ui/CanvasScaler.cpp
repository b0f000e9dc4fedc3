/*
 * Works out how many screen pixels one canvas unit takes and stores it in the Canvas on the same
 * object. Canvas::Refresh calls Handle before it lays itself out, and Handle picks the formula for
 * the current mode. The formulas only set the factor; enabling or disabling the scaler also
 * refreshes the canvas, so the change shows at once.
 */
#include "platform/engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/Canvas.h"

namespace Engine {

namespace {
const bool kScaleMode = RegisterEnum<CanvasScaler::ScaleMode>(
    {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
     {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize},
     {"ConstantPhysicalSize", CanvasScaler::ScaleMode::ConstantPhysicalSize}});
const bool kMatchMode = RegisterEnum<CanvasScaler::ScreenMatchMode>(
    {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
     {"Expand", CanvasScaler::ScreenMatchMode::Expand},
     {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}});
const auto kCanvasScaler = RegisterComponent<CanvasScaler>("CanvasScaler")
                               .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
                               .Field("scaleFactor", &CanvasScaler::scaleFactor)
                               .Field("referenceResolution", &CanvasScaler::referenceResolution)
                               .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
                               .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
                               .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit)
                               .Field("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI)
                               .Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI);
}  // namespace

Canvas* CanvasScaler::canvas() const {
    // Null when the object has no Canvas; the callers here check for that and then do nothing or
    // use the plain screen.
    return GetComponent<Canvas>();
}

glm::vec2 CanvasScaler::screenSize() {
    Canvas* c = canvas();
    // The same choice as in Canvas::Refresh, so the factor is worked out from the size the canvas
    // will be laid over.
    if (c && c->renderMode == RenderMode::ScreenSpaceCamera)
        if (Camera* cam = c->worldCamera.Get()) return {cam->pixelWidth(), cam->pixelHeight()};
    return {Screen::width(), Screen::height()};
}

void CanvasScaler::OnEnable() {
    if (Canvas* c = canvas()) c->Refresh();
}

void CanvasScaler::OnDisable() {
    // Back to one pixel per unit, as a canvas without a scaler.
    if (Canvas* c = canvas()) {
        c->SetScaleFactor(1);
        // The factor is still reset while the world quits, but the layout is skipped.
        if (!World::Current().isQuitting()) c->Refresh();
    }
}

void CanvasScaler::Handle() {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            HandleConstantPixelSize();
            break;
        case ScaleMode::ScaleWithScreenSize:
            HandleScaleWithScreenSize();
            break;
        case ScaleMode::ConstantPhysicalSize:
            HandleConstantPhysicalSize();
            break;
    }
}

void CanvasScaler::HandleConstantPixelSize() {
    // The scaler's own field is the setting; the canvas holds the factor in effect.
    SetScaleFactor(scaleFactor);
}

void CanvasScaler::HandleScaleWithScreenSize() {
    const glm::vec2 screen = screenSize();
    // Guards the divisions below: a reference side of zero or less falls back to one pixel per
    // unit.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return SetScaleFactor(1);
    const float w = screen.x / referenceResolution.x, h = screen.y / referenceResolution.y;
    float scale = 1;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blended in log space, so that halving one side and doubling the other meet at 1.
            const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
            // A match of 0 gives w and 1 gives h. A 1600 x 600 screen with an 800 x 600 reference
            // has w = 2 and h = 1, so a match of 0.5 gives about 1.41, where a plain average would
            // give 1.5.
            scale = std::pow(2.f, std::log2(w) + (std::log2(h) - std::log2(w)) * match);
            break;
        }
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the canvas at least as large as the reference on both sides:
            // for that same screen the factor is 1 and the canvas 1600 x 600 units.
            scale = std::min(w, h);
            break;
        case ScreenMatchMode::Shrink:
            // The larger ratio keeps it no larger than the reference on either side: the factor is
            // 2 and the canvas 800 x 300 units.
            scale = std::max(w, h);
            break;
    }
    SetScaleFactor(scale);
}

void CanvasScaler::HandleConstantPhysicalSize() {
    // A screen that reports no density, as zero or less, uses the fallback.
    const float dpi = Screen::dpi() > 0 ? Screen::dpi() : fallbackScreenDPI;
    // A 192 dpi screen with a default of 96 gives a factor of 2, so an element keeps its physical
    // size.
    SetScaleFactor(defaultSpriteDPI > 0 ? dpi / defaultSpriteDPI : 1.f);
}

void CanvasScaler::SetScaleFactor(float scale) {
    // The canvas ignores a factor that is not positive and finite, so such a result leaves the
    // former one in place.
    if (Canvas* c = canvas()) c->SetScaleFactor(scale);
}

}  // namespace Engine
