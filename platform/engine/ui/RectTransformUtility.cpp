/*
 * Takes a screen point through a ray to a rectangle's plane, then into its local space, where the
 * hit test is a plain bounds check. Each step builds on the one before and passes a miss on as
 * false. The camera matters only when the ray is made or a world point is projected, so the rest
 * is the same for overlays.
 */
#include "platform/engine/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/RectTransform.h"

namespace Engine {

namespace {
// Far enough behind every overlay element (overlay canvases sit at z 0, elements a little off it).
constexpr float kOverlayRayStart = -100000.f;
}  // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, const glm::vec2& screenPoint) {
    if (camera) return camera->ScreenPointToRay(screenPoint);
    // The point (300, 200) starts at z -100000 and meets a plane at z 0 after a distance of
    // 100000, still at x 300, y 200.
    return {glm::vec3(screenPoint, kOverlayRayStart), glm::vec3(0.f, 0.f, 1.f)};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              const glm::vec2& screenPoint,
                                                              const Camera* camera, glm::vec3& worldPoint) {
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const Transform& t = rect.transform();
    const glm::vec3 normal = t.rotation() * glm::vec3(0.f, 0.f, 1.f);
    const float facing = glm::dot(ray.direction, normal);
    // A ray almost parallel to the plane has no usable crossing, and the division below would blow
    // up.
    if (std::abs(facing) < 1e-6f) return false;
    // The offset from the ray's start to the plane, measured along the normal, over the ray's
    // progress along it. Seen from the back both signs flip, so a rectangle is hit from either
    // side.
    const float distance = glm::dot(t.position() - ray.origin, normal) / facing;
    if (distance < 0) return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const glm::vec2& screenPoint,
                                                              const Camera* camera, glm::vec2& localPoint) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    // Undoing the transform lets a rotated or scaled rectangle be tested against its unrotated
    // bounds. On a miss `localPoint` is left unwritten.
    localPoint = glm::vec2(rect.transform().InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        const glm::vec2& screenPoint, const Camera* camera) {
    glm::vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.rect().Contains(local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint) {
    if (!camera) return glm::vec2(worldPoint);
    return glm::vec2(camera->WorldToScreenPoint(worldPoint));
}

}  // namespace Engine
