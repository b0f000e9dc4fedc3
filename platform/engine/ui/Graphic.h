#pragma once
// The base of everything drawn on a canvas: a colour, whether raycasts hit it, and its rect transform
// (added with the graphic when the object has none).
#include <array>

#include <glm/glm.hpp>

#include "platform/engine/object/Component.h"
#include "platform/engine/render/Color.h"

namespace Engine {

class Camera;
class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest canvas at or above the graphic, or null.
    Canvas* canvas() const;
    // The colour with the alpha of the canvas groups above multiplied in: what the renderer draws.
    Color EffectiveColor() const;
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // Whether a raycast at this screen point hits the graphic: active, a raycast target, groups letting
    // raycasts through, and the point inside its rectangle as seen through `eventCamera`.
    virtual bool Raycast(const glm::vec2& screenPoint, const Camera* eventCamera) const;

    void Awake() override;

protected:
    Graphic() = default;
};

}  // namespace Engine
