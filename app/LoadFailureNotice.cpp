/*
 * Builds a small canvas in code: a root with the scaler, a band across the middle, and a heading
 * and the message inside the band. Nothing is remembered between calls, so each Show adds another
 * notice.
 */
#include "app/LoadFailureNotice.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIText.h"

namespace {
// Pins a rectangle to the fractions min to max of its parent, less the inset on each side. An
// inset of {40, 20} gives a size delta of {-80, -40}, as both sides lose it.
Engine::RectTransform* Stretch(Engine::GameObject* go, glm::vec2 min, glm::vec2 max, glm::vec2 inset) {
    auto* rt = go->GetComponent<Engine::RectTransform>();
    if (!rt) rt = go->AddComponent<Engine::RectTransform>();
    rt->SetAnchorMin(min);
    rt->SetAnchorMax(max);
    rt->SetSizeDelta(-2.f * inset);
    rt->SetAnchoredPosition({0, 0});
    return rt;
}
}  // namespace

void LoadFailureNotice::Show(const std::string& message) {
    auto* root = Engine::GameObject::Create("LoadFailureNotice");
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = 32767;  // over the game's own canvases
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Insets and font sizes below are in units of this reference size, not in screen pixels.
    scaler->referenceResolution = {1080, 1920};
    Engine::GameObject::DontDestroyOnLoad(root);

    auto* band = Engine::GameObject::Create("Band", &root->transform());
    Stretch(band, {0, 0.3f}, {1, 0.7f}, {0, 0});
    band->AddComponent<Engine::Image>()->color = Engine::Color(0.08f, 0.08f, 0.1f, 0.92f);

    auto* title = Engine::GameObject::Create("Title", &band->transform());
    // The heading takes the band's top quarter and the message the rest; both use 0.75, so they
    // meet without overlapping.
    Stretch(title, {0, 0.75f}, {1, 1}, {40, 20});
    auto* heading = title->AddComponent<Engine::UIText>();
    heading->text = "The game cannot go on: an asset did not load.";
    heading->fontSize = 48;
    heading->alignment = Engine::TextAnchor::MiddleCenter;
    heading->color = Engine::Color(1.f, 0.55f, 0.35f, 1.f);

    auto* body = Engine::GameObject::Create("Message", &band->transform());
    Stretch(body, {0, 0}, {1, 0.75f}, {40, 20});
    auto* text = body->AddComponent<Engine::UIText>();
    text->text = message;
    text->fontSize = 36;
    text->alignment = Engine::TextAnchor::UpperLeft;
    text->color = Engine::Color::White();
}
