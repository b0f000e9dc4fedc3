#pragma once
// The scene's sun: a directional light shining along its object's forward axis, with the ambient light
// that fills the shade and the darkness of the round shadows under objects. The renderer uses the first
// enabled one; with none it uses the defaults below from a light above and behind the camera.
#include "platform/engine/object/Component.h"
#include "platform/engine/render/Color.h"

namespace Engine {

enum class LightType { Directional };

class Light : public Component {
public:
    // The values of a new light, which the renderer also uses when the scene has none.
    static constexpr Color kDefaultColor{1.f, 0.97f, 0.92f, 1.f};
    static constexpr Color kDefaultAmbient{0.52f, 0.56f, 0.66f, 1.f};
    static constexpr float kDefaultShadowStrength = 0.35f;
    static constexpr Color kDefaultShadowColor{0.12f, 0.14f, 0.3f, 1.f};

    LightType type = LightType::Directional;
    Color color = kDefaultColor;
    float intensity = 1.f;
    Color ambientColor = kDefaultAmbient;           // light from every side, added to the sun's
    float shadowStrength = kDefaultShadowStrength;  // 0..1, opacity at the centre of a round shadow
    Color shadowColor = kDefaultShadowColor;        // a cool dark tint reads better than black

    // The first enabled light, or null.
    static Light* main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
