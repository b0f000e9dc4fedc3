/*
 * Derives an element's rectangle and anchor point from its parent's rectangle, and keeps elements
 * in place when either changes. The anchored position is not stored: it is the Transform's local
 * position minus the anchor reference, so a layout change would silently alter it. Setters and
 * parent changes therefore record the anchored positions of the element and those below it first,
 * and write them back afterwards.
 */
#include "platform/engine/ui/RectTransform.h"

#include <vector>

#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
const auto kRectTransform =
    RegisterComponent<RectTransform>("RectTransform")
        .Property<glm::vec2>("anchorMin", [](RectTransform& r, const glm::vec2& v) { r.SetAnchorMin(v); })
        .Property<glm::vec2>("anchorMax", [](RectTransform& r, const glm::vec2& v) { r.SetAnchorMax(v); })
        .Property<glm::vec2>("pivot", [](RectTransform& r, const glm::vec2& v) { r.SetPivot(v); })
        .Property<glm::vec2>("sizeDelta", [](RectTransform& r, const glm::vec2& v) { r.SetSizeDelta(v); })
        .Property<glm::vec2>("anchoredPosition",
                             [](RectTransform& r, const glm::vec2& v) { r.SetAnchoredPosition(v); });

// Every UI element below `rt` with its anchored position, parents before children. Elements under an
// object that is not a UI element measure from nothing and are left out.
void CollectBelow(const RectTransform& rt, std::vector<std::pair<RectTransform*, glm::vec2>>& out) {
    const Transform& t = rt.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (auto* child = t.GetChild(i)->gameObject().GetComponent<RectTransform>()) {
            out.emplace_back(child, child->anchoredPosition());
            CollectBelow(*child, out);
        }
    }
}
}  // namespace

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

UIRect RectTransform::rect() const {
    glm::vec2 size = _sizeDelta;
    // Goes up the parents until one has no rect transform. Under a parent 800 wide, anchors 0 and
    // 1 with a size delta of -20 give 780; with equal anchors the span is 0 and the size delta is
    // the whole size.
    if (RectTransform* p = parentRect()) size += p->rect().size * (_anchorMax - _anchorMin);
    return {-_pivot * size, size};
}

glm::vec2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return glm::vec2(0.f);
    const UIRect pr = p->rect();
    // The pivot picks a point between the two anchors. For a parent spanning -400 to 400 in x,
    // anchors 0.25 and 0.75 with pivot 0 give -400 + 800 * 0.25 = -200.
    return pr.position + pr.size * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& p) {
    const glm::vec2 at = AnchorReference() + p;
    const glm::vec3 local = transform().localPosition();
    // The local z is carried over, and a position that already matches causes no write to the
    // Transform.
    if (local.x != at.x || local.y != at.y) transform().SetLocalPosition({at, local.z});
}

glm::vec3 RectTransform::anchoredPosition3D() const {
    return {anchoredPosition(), transform().localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const glm::vec3& p) {
    transform().SetLocalPosition({AnchorReference() + glm::vec2(p), p.z});
}

template <class F>
void RectTransform::ChangeLayout(F&& change) {
    // Both reads must come before change(), while the old layout still yields the old offsets. Say
    // a parent with a centred pivot grows from 100 to 200 wide: its right edge moves from 50 to
    // 100, so a child anchored there at -10 goes from local x 40 to 90.
    const glm::vec2 own = anchoredPosition();
    std::vector<std::pair<RectTransform*, glm::vec2>> below;
    CollectBelow(*this, below);
    change();
    SetAnchoredPosition(own);
    for (auto& [rt, pos] : below) rt->SetAnchoredPosition(pos);
}

void RectTransform::SetAnchorMin(const glm::vec2& v) {
    if (v != _anchorMin) ChangeLayout([&] { _anchorMin = v; });
}
void RectTransform::SetAnchorMax(const glm::vec2& v) {
    if (v != _anchorMax) ChangeLayout([&] { _anchorMax = v; });
}
void RectTransform::SetPivot(const glm::vec2& v) {
    if (v != _pivot) ChangeLayout([&] { _pivot = v; });
}
void RectTransform::SetSizeDelta(const glm::vec2& v) {
    if (v != _sizeDelta) ChangeLayout([&] { _sizeDelta = v; });
}

void RectTransform::OnBeforeTransformParentChanged() {
    // Must run while the old parent is still attached, because the offsets are measured against
    // its rectangle.
    _ownBeforeMove = anchoredPosition();
    _belowBeforeMove.clear();
    CollectBelow(*this, _belowBeforeMove);
}

void RectTransform::OnTransformParentChanged(bool keepLocal) {
    // Without keepLocal the element's own local position is left as it is, and its anchored
    // position follows from the new parent. The elements below are put back either way, since a
    // stretched element may have changed size.
    if (keepLocal) SetAnchoredPosition(_ownBeforeMove);
    for (auto& [rt, pos] : _belowBeforeMove) rt->SetAnchoredPosition(pos);
    _belowBeforeMove.clear();
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    const UIRect r = rect();
    return {glm::vec3(r.min(), 0.f), glm::vec3(r.min().x, r.max().y, 0.f), glm::vec3(r.max(), 0.f),
            glm::vec3(r.max().x, r.min().y, 0.f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    for (auto& c : corners) c = transform().TransformPoint(c);
    return corners;
}

}  // namespace Engine
