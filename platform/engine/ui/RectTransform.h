#pragma once
// The rectangle of a UI element, a component beside its object's Transform. The Transform keeps the
// placement (its local position is the pivot's place in the parent); the rect transform says how that
// placement and the element's size follow from the parent's rectangle: anchors (shares of the parent's
// rectangle, 0..1), a pivot (share of the element's own rectangle), the anchored position (the pivot's
// offset from the anchors' reference point) and the size delta (the size beyond what the anchors span).
// Units are canvas units; a root canvas's unit is a screen pixel divided by its scale factor.
#include <array>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/object/Component.h"

namespace Engine {

struct UIRect {
    glm::vec2 position{0.f};  // the lower left corner
    glm::vec2 size{0.f};
    glm::vec2 min() const { return position; }
    glm::vec2 max() const { return position + size; }
    glm::vec2 center() const { return position + size * 0.5f; }
    bool Contains(const glm::vec2& p) const {
        return p.x >= position.x && p.y >= position.y && p.x <= position.x + size.x &&
               p.y <= position.y + size.y;
    }
};

class RectTransform : public Component {
public:
    const glm::vec2& anchorMin() const { return _anchorMin; }
    const glm::vec2& anchorMax() const { return _anchorMax; }
    const glm::vec2& pivot() const { return _pivot; }
    const glm::vec2& sizeDelta() const { return _sizeDelta; }
    // Each setter keeps the element's anchored position and those of the elements below it, so children
    // anchored to a corner stay at that corner when a parent changes size.
    void SetAnchorMin(const glm::vec2& v);
    void SetAnchorMax(const glm::vec2& v);
    void SetPivot(const glm::vec2& v);
    void SetSizeDelta(const glm::vec2& v);

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& p);
    // The anchored position with the Transform's local z.
    glm::vec3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const glm::vec3& p);

    // The element's rectangle in its own local space (the pivot at 0, 0).
    UIRect rect() const;
    // Corners in local and in world space: lower left, upper left, upper right, lower right.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // The parent's rect transform, or null (a root, or a parent that is not a UI element).
    RectTransform* parentRect() const;

    // A new parent may give the element another size (stretched anchors) and another anchor point:
    // the elements below keep their anchored positions, and so does the element itself when it keeps
    // its local placement. (A template is built without a parent and then placed: this lays it out
    // over its real parent.)
    void OnBeforeTransformParentChanged() override;
    void OnTransformParentChanged(bool keepLocal) override;

private:
    // Where the anchored position is measured from, in the parent's local space.
    glm::vec2 AnchorReference() const;
    template <class F>
    void ChangeLayout(F&& change);

    glm::vec2 _anchorMin{0.5f}, _anchorMax{0.5f}, _pivot{0.5f};
    glm::vec2 _sizeDelta{100.f, 100.f};
    // Between the two parent-change calls: the anchored positions to put back.
    glm::vec2 _ownBeforeMove{0.f};
    std::vector<std::pair<RectTransform*, glm::vec2>> _belowBeforeMove;
};

}  // namespace Engine
