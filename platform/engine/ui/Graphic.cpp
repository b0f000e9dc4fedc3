/*
 * Gives a canvas element its tint, corners and hit test by combining its own fields with what the
 * objects above it supply. Nothing found by lookup is cached, so a change of parent or group needs
 * no refresh here. The hit test goes from the plain flags to the group check and reaches the
 * geometry last.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace Engine {

namespace {
const auto kGraphic = RegisterComponent<Graphic>("Graphic")
                          .Field("color", &Graphic::color)
                          .Field("raycastTarget", &Graphic::raycastTarget);
}  // namespace

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>(true);
}

Color Graphic::EffectiveColor() const {
    Color c = color;
    c.a *= CanvasGroup::GroupAlpha(gameObject());
    return c;
}

std::array<glm::vec3, 4> Graphic::GetWorldCorners() const {
    if (RectTransform* rt = rectTransform()) return rt->GetWorldCorners();
    const glm::vec3 p = transform().position();
    // Without a rect transform all four corners fall on the object's position, so callers still
    // get four usable points.
    return {p, p, p, p};
}

bool Graphic::Raycast(const glm::vec2& screenPoint, const Camera* eventCamera) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    RectTransform* rt = rectTransform();
    if (!rt || !CanvasGroup::AllowsRaycasts(gameObject())) return false;
    return RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

}  // namespace Engine
