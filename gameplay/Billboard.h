#pragma once
// Turns its object to face the main camera after every frame's updates, so a world-space label (the
// hole's "FULL") reads head-on from wherever the camera looks.
#include "platform/engine/object/Component.h"

namespace KivGF {

class Billboard : public Engine::Component {
public:
    void LateUpdate() override;
};

}  // namespace KivGF
