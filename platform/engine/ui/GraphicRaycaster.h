#pragma once
// Answers which UI elements a screen point hits. A canvas takes part only with an enabled raycaster on
// its object, so a canvas of labels drawn over the game can let every touch through.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/object/Component.h"

namespace Engine {

class Canvas;
class Graphic;

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;
    int depth = 0;  // draw order within the canvas: later draws above earlier
};

class GraphicRaycaster : public Component {
public:
    // The graphics of this canvas under the point, topmost first.
    void Raycast(const glm::vec2& screenPoint, std::vector<RaycastResult>& out);

    // Over every canvas with a raycaster, topmost first: overlays above camera canvases, then by sorting
    // order, then by draw order.
    static std::vector<RaycastResult> RaycastAll(const glm::vec2& screenPoint);
    // The object of the topmost graphic under the point, or null.
    static GameObject* Hit(const glm::vec2& screenPoint);
    // Whether the point is over any graphic that takes raycasts.
    static bool IsPointerOverUI(const glm::vec2& screenPoint);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
