#pragma once
// The base of the UI controls that take clicks from fingers: a finger that goes down and comes up on
// the same control clicks it, when the control is interactable at both moments.
#include "platform/engine/object/Component.h"

namespace Engine {

class Selectable : public Component {
public:
    bool interactable = true;

    // Interactable, active and enabled, and no canvas group above switches interaction off.
    bool IsInteractable() const;
    // A finger went down and up on the control (only called while it is interactable).
    virtual void OnPointerClick() {}

protected:
    Selectable() = default;
};

}  // namespace Engine
