#include "gameplay/camera/CameraScreenFit.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kFit = Engine::RegisterComponent<CameraScreenFit>("CameraScreenFit")
                      .Field("referenceFieldOfView", &CameraScreenFit::referenceFieldOfView)
                      .Field("referenceWidth", &CameraScreenFit::referenceWidth)
                      .Field("referenceHeight", &CameraScreenFit::referenceHeight)
                      .Field("wideMatch", &CameraScreenFit::wideMatch);

constexpr float kDegrees = 57.29578f;  // per radian
}  // namespace

float FitFieldOfView(float referenceFieldOfView, float referenceShape, float shape, float wideMatch) {
    if (!(shape > 0) || !(referenceShape > 0)) return referenceFieldOfView;
    // The visible width grows with tan(fov / 2) * width / height: narrower screens keep the reference width
    // fully, wider ones blend between keeping the width and keeping the height.
    const float ratio = referenceShape / shape;
    const float exponent = ratio > 1 ? 1.f : 1.f - std::clamp(wideMatch, 0.f, 1.f);
    const float tanHalf = std::tan(referenceFieldOfView * 0.5f / kDegrees) * std::pow(ratio, exponent);
    return std::min(2.f * std::atan(tanHalf) * kDegrees, 170.f);
}

void CameraScreenFit::Awake() {
    Apply();
}

void CameraScreenFit::LateUpdate() {
    Apply();  // the window may have been resized
}

void CameraScreenFit::Apply() {
    Engine::Camera* camera = GetComponent<Engine::Camera>();
    if (!camera || !(referenceHeight > 0)) return;
    const int height = camera->pixelHeight();
    const float shape =
        height > 0 ? static_cast<float>(camera->pixelWidth()) / static_cast<float>(height) : 0;
    camera->fieldOfView =
        FitFieldOfView(referenceFieldOfView, referenceWidth / referenceHeight, shape, wideMatch);
}

}  // namespace KivGF
