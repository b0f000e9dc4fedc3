/*
 * Finds the controls a finger could press at this moment by walking the root canvases and testing
 * each candidate the way a touch would reach it. Named, Under and AllUnder differ in the match
 * they hand to Collect, which asks Tappable only about controls that match. Nothing is cached: a
 * result holds for the state of the UI at the call, and its control is a plain pointer that does
 * not keep the control alive.
 */
#include "app/UiButtons.h"

#include <typeindex>

#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UISystem.h"

namespace {

// Below this a fading panel is not there yet for a player's eye.
constexpr float kVisibleAlpha = 0.6f;

// typeid looks at the object behind the reference, so a derived component gives its own registered
// name, not that of its base. A type that is not registered gives an empty view.
std::string_view RegisteredName(const Engine::Component& c) {
    const Engine::ComponentType* type = Engine::ComponentRegistry::FindByType(std::type_index(typeid(c)));
    return type ? std::string_view(type->name) : std::string_view();
}

bool Carries(const Engine::GameObject& go, std::string_view componentType) {
    for (const auto& c : go.components())
        if (RegisteredName(*c) == componentType) return true;
    return false;
}

// The middle of the control's rectangle on the screen, when a finger there would press this control.
bool Tappable(Engine::Selectable& control, UiButton& out) {
    // The raycast comes last, after the tests that need only the control itself.
    if (!control.isActiveAndEnabled() || !control.IsInteractable()) return false;
    if (Engine::CanvasGroup::GroupAlpha(control.gameObject()) < kVisibleAlpha) return false;
    auto* rect = control.gameObject().GetComponent<Engine::RectTransform>();
    auto* canvas = control.gameObject().GetComponentInParent<Engine::Canvas>();
    if (!rect || !canvas) return false;
    const Engine::Camera* camera = canvas->rootCanvas()->eventCamera();
    const auto corners = rect->GetWorldCorners();
    const glm::vec2 middle = (Engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]) +
                              Engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2])) *
                             0.5f;
    // Whole pixels, as a screen reports a finger.
    const glm::vec2 point = glm::round(middle);
    Engine::GameObject* hit = Engine::GraphicRaycaster::Hit(point);
    // The ray may land on a child such as a label, so the nearest Selectable at or above the hit
    // decides. A panel on top, or another button nested over the middle, leads elsewhere and rules
    // this control out.
    if (!hit || hit->GetComponentInParent<Engine::Selectable>() != &control) return false;
    out = {&control, point};
    return true;
}

template <class Match>
std::vector<UiButton> Collect(Match match, bool firstOnly) {
    std::vector<UiButton> found;
    auto* ui = Engine::World::Current().FindService<Engine::UISystem>();
    if (!ui) return found;
    for (Engine::Canvas* canvas : ui->canvases()) {
        // Controls on a nested canvas are already reached from its root; visiting both would list
        // them twice.
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        std::vector<Engine::Selectable*> controls;
        canvas->gameObject().GetComponentsInChildren(controls, false);
        for (Engine::Selectable* c : controls) {
            UiButton b;
            if (!match(*c) || !Tappable(*c, b)) continue;
            found.push_back(b);
            if (firstOnly) return found;
        }
    }
    return found;
}

// The walk starts at the control's own object, so a component on the button itself counts too.
bool UnderComponent(const Engine::Selectable& c, std::string_view componentType) {
    for (const Engine::Transform* t = &c.gameObject().transform(); t; t = t->parent())
        if (Carries(t->gameObject(), componentType)) return true;
    return false;
}

}  // namespace

// Controls of that name that cannot be tapped are passed over, so a hidden namesake does not mask
// a usable one. On false, out keeps its value.
bool UiButtons::Named(std::string_view objectName, UiButton& out) {
    auto found =
        Collect([&](const Engine::Selectable& c) { return c.gameObject().name() == objectName; }, true);
    if (found.empty()) return false;
    out = found.front();
    return true;
}

bool UiButtons::Under(std::string_view componentType, UiButton& out) {
    auto found = Collect([&](const Engine::Selectable& c) { return UnderComponent(c, componentType); }, true);
    if (found.empty()) return false;
    out = found.front();
    return true;
}

std::vector<UiButton> UiButtons::AllUnder(std::string_view componentType) {
    return Collect([&](const Engine::Selectable& c) { return UnderComponent(c, componentType); }, false);
}

bool UiButtons::OverUi(glm::vec2 screenPoint) {
    return Engine::GraphicRaycaster::IsPointerOverUI(screenPoint);
}

// The nearest object wins: the control's own components are looked at before its parent's.
std::string_view UiButtons::ComponentAbove(const Engine::Selectable& control, std::string_view prefix) {
    for (const Engine::Transform* t = &control.gameObject().transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components()) {
            const std::string_view name = RegisteredName(*c);
            if (name.starts_with(prefix)) return name;
        }
    return {};
}
