#pragma once
// The scene's sun: a directional light shining along its object's forward axis, with the ambient light
// that fills the shade and the darkness of the round shadows under objects. The renderer uses the first
// enabled one; with none it uses the defaults below from a light above and behind the camera.
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace Engine {

enum class LightType { Directional };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.f, 0.97f, 0.92f, 1.f};
    float intensity = 1.f;
    Color ambientColor{0.52f, 0.56f, 0.66f, 1.f};  // light from every side, added to the sun's
    float shadowStrength = 0.35f;                  // 0..1, opacity at the centre of a round shadow

    // The first enabled light, or null.
    static Light* main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
