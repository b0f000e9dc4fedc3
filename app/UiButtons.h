#pragma once
// The buttons a finger could tap now: shown (active, on a laid-out canvas, mostly opaque), interactable,
// and on top where their middle is, so that a finger put down there presses them and nothing else.
// Buttons are named as the screens' templates name them: by their object's name, or by a component on
// the button or above it, as the component is registered for assets ("UpgradeButtonCapacity"), so the
// player needs no header of the screens it taps.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {
class Selectable;
}

struct UiButton {
    Engine::Selectable* control = nullptr;
    glm::vec2 screenPoint{0.f};  // pixels, origin bottom left: the middle of its rectangle
};

class UiButtons {
public:
    // The first tappable button on an object of that name.
    static bool Named(std::string_view objectName, UiButton& out);
    // The first tappable button on or under an object carrying a component registered under that name.
    static bool Under(std::string_view componentType, UiButton& out);
    // Every tappable button on or under such objects, in the canvases' order.
    static std::vector<UiButton> AllUnder(std::string_view componentType);
    // Whether a finger going down at the point lands on any UI at all.
    static bool OverUi(glm::vec2 screenPoint);
    // The registered name of a component on the object or above it that has one of the given prefix
    // ("UpgradeButton" finds "UpgradeButtonScale"), or empty.
    static std::string_view ComponentAbove(const Engine::Selectable& control, std::string_view prefix);
};
