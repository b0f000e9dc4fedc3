#pragma once
// On the hole's trigger volume: "LayerChanger" while the hole is open (objects touching it start to
// fall), "Default" while it is full (objects touching it stay as they are).
#include "platform/engine/object/Component.h"

namespace KivGF {

class ChangeLayer : public Engine::Component {
public:
    void ChangeLayerToChanger();
    void ChangeLayerToDefault();
};

}  // namespace KivGF
