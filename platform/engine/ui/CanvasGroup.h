#pragma once
// Alpha and input switches for an element and everything below it. Groups nest: alphas multiply and the
// switches must all be on, up to a group that ignores its parents' groups. A group's alpha does not stop
// raycasts: a transparent group still blocks them unless `blocksRaycasts` is off.
#include "platform/engine/object/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    bool interactable = true;    // off: buttons and toggles below take no clicks
    bool blocksRaycasts = true;  // off: the graphics below are not hit; points go through to what is behind
    bool ignoreParentGroups = false;

    float alpha() const { return _alpha; }
    void SetAlpha(float alpha);  // clamped to 0..1

    // The combined values of every enabled group on `go` and above it.
    static float GroupAlpha(const GameObject& go);
    static bool AllowsRaycasts(const GameObject& go);
    static bool AllowsInteraction(const GameObject& go);

private:
    float _alpha = 1;
};

}  // namespace Engine
