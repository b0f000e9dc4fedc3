#pragma once
// Keeps the level framed the same on every screen shape. The views are tuned at the portrait reference
// (1080x1920); on a narrower screen the camera's field of view opens so the lane's width stays in view,
// and on a wider one (a landscape window) it closes part of the way, `wideMatch` deciding how far:
// 0 keeps the reference width in view (the lane fills the screen, little is seen ahead), 1 keeps the
// reference height (the lane is a thin strip in the middle).
#include "platform/engine/object/Component.h"

namespace KivGF {

// The vertical field of view, in degrees, for a screen of `shape` (width / height).
float FitFieldOfView(float referenceFieldOfView, float referenceShape, float shape, float wideMatch);

class CameraScreenFit : public Engine::Component {
public:
    float referenceFieldOfView = 60;  // vertical, degrees, at the reference shape
    float referenceWidth = 1080;
    float referenceHeight = 1920;
    float wideMatch = 0.5f;

    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();
};

}  // namespace KivGF
