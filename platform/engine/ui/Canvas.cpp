/*
 * Places root canvases so that their rectangle exactly covers the screen. Refresh lets the scaler
 * set the scale factor, sizes the rectangle in canvas units, then puts it at the origin for an
 * overlay or in front of the camera. Nested canvases are left alone there, and eventCamera answers
 * from their root. Enabled canvases are listed with the UISystem, which ForceUpdateCanvases asks
 * to refresh them.
 */
#include "platform/engine/ui/Canvas.h"

#include <cmath>

#include "platform/engine/Screen.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UISystem.h"

namespace Engine {

namespace {
const bool kRenderMode = RegisterEnum<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                   {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                   {"WorldSpace", RenderMode::WorldSpace}});
const auto kCanvas =
    RegisterComponent<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
        .Property<float>("scaleFactor", [](Canvas& c, const float& s) { c.SetScaleFactor(s); });

bool Near(const glm::vec3& a, const glm::vec3& b) {
    // The tolerance grows with the wanted value b: about 0.00001 per axis near the origin and
    // about 0.01 at a length of 1000, where floats are coarser.
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(1e-5f * (1.f + glm::length(b)))));
}
}  // namespace

void Canvas::SetScaleFactor(float scale) {
    // Refresh divides by this factor, so zero, negative and non-finite values are dropped and the
    // last good one stays.
    if (scale > 0 && std::isfinite(scale)) _scaleFactor = scale;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

bool Canvas::isRootCanvas() {
    return rootCanvas() == this;
}

Camera* Canvas::eventCamera() {
    Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* cam = root->worldCamera.Get();
    // Only a world-space canvas falls back to the main camera. A camera canvas without one returns
    // null, in line with Refresh laying it out as an overlay.
    if (!cam && root->renderMode == RenderMode::WorldSpace) cam = Camera::main();
    return cam;
}

RectTransform& Canvas::rectTransform() {
    auto* rt = GetComponent<RectTransform>();
    return rt ? *rt : *gameObject().AddComponent<RectTransform>();
}

void Canvas::Awake() {
    // Called for its side effect: it adds the rect transform if the object has none.
    rectTransform();
}

void Canvas::OnEnable() {
    World::Current().Service<UISystem>().Add(this);
    Refresh();
}

void Canvas::OnDisable() {
    if (auto* ui = World::Current().FindService<UISystem>()) ui->Remove(this);
}

void Canvas::Refresh() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    // Must come before the size and scale below, which both use the factor it sets. Handle only
    // stores the factor and does not call back into Refresh.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) scaler->Handle();
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    const glm::vec2 screen =
        cam ? glm::vec2(cam->pixelWidth(), cam->pixelHeight()) : glm::vec2(Screen::width(), Screen::height());
    RectTransform& rt = rectTransform();
    rt.SetAnchorMin(glm::vec2(0.f));
    rt.SetAnchorMax(glm::vec2(0.f));
    rt.SetPivot(glm::vec2(0.5f));
    // Size and scale cancel out: 1920 x 1080 pixels at factor 2 give 960 x 540 units, and a scale
    // of 2 makes them fill the screen again.
    rt.SetSizeDelta(screen / _scaleFactor);

    Transform& t = transform();
    glm::vec3 position, scale;
    glm::quat rotation(1.f, 0.f, 0.f, 0.f);
    if (!cam) {
        // Overlay: one world unit per pixel, the lower left corner of the screen at the origin.
        position = glm::vec3(screen * 0.5f, 0.f);
        scale = glm::vec3(_scaleFactor);
    } else {
        // Facing the camera and filling its view at the plane distance.
        const float viewHeight = cam->orthographic
                                     ? 2.f * cam->orthographicSize
                                     : 2.f * planeDistance * std::tan(glm::radians(cam->fieldOfView) * 0.5f);
        position = cam->transform().position() + cam->transform().forward() * planeDistance;
        rotation = cam->transform().rotation();
        // World units per pixel times pixels per canvas unit. With a 60 degree view and a plane
        // distance of 100 the view is about 115.5 high; over 1080 pixels at factor 1 the scale is
        // about 0.107.
        scale = glm::vec3(viewHeight / screen.y * _scaleFactor);
    }
    // Written only on a real change, since this runs every frame and rounding alone should not
    // count as a move.
    if (!Near(t.position(), position)) t.SetPosition(position);
    if (Rotation::Angle(t.rotation(), rotation) > 1e-4f) t.SetRotation(rotation);
    if (!Near(t.localScale(), scale)) t.SetLocalScale(scale);
}

void Canvas::ForceUpdateCanvases() {
    if (auto* ui = World::Current().FindService<UISystem>()) ui->RefreshCanvases();
}

}  // namespace Engine
