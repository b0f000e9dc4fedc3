#pragma once
// An opening in the ground: a round cut, centred on the object, through which whatever lies below the
// ground is seen, with a shaft of `depth` metres under it. Ground renderers (Renderer::ground) are not
// drawn inside it; everywhere else the ground hides what is below it. The radius follows the object's
// scale, so the opening grows with whatever scales it.
#include "platform/engine/object/Component.h"
#include "platform/engine/render/Color.h"

namespace Engine {

class GroundOpening : public Component {
public:
    float radius = 0.5f;                           // metres at scale 1
    float depth = 8.f;                             // metres of shaft below the opening
    Color interiorColor{0.16f, 0.2f, 0.34f, 1.f};  // the shaft's walls at the top; darker further down

    // The opening's radius in world units: `radius` times the larger of the object's x and z scales.
    float worldRadius() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
