#pragma once
// Conversions between screen points (pixels, origin bottom left), world points and the local space of
// UI rectangles. A null camera stands for a screen-space overlay canvas, whose world units are pixels.
#include <glm/glm.hpp>

#include "platform/engine/render/Camera.h"

namespace Engine {

class RectTransform;

class RectTransformUtility {
public:
    // The ray through a screen point: from the camera, or straight along +z for an overlay.
    static Ray ScreenPointToRay(const Camera* camera, const glm::vec2& screenPoint);
    // Where the ray through the screen point meets the rectangle's plane; false when it misses it
    // (parallel to it, or the plane is behind the camera).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const glm::vec2& screenPoint,
                                                   const Camera* camera, glm::vec3& worldPoint);
    // The same point in the rectangle's local space (its pivot at 0, 0).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec2& screenPoint,
                                                   const Camera* camera, glm::vec2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screenPoint,
                                             const Camera* camera);
    // The screen point of a world point through the camera; an overlay's world x and y as they are.
    static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint);
};

}  // namespace Engine
