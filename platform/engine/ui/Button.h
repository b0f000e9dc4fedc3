#pragma once
// A control that tells `onClick` when a finger taps it.
#include "platform/engine/object/Delegate.h"
#include "platform/engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable {
public:
    MulticastDelegate<> onClick;

    void OnPointerClick() override;
};

}  // namespace Engine
