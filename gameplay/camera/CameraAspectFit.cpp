#include "gameplay/camera/CameraAspectFit.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kFit = Engine::RegisterComponent<CameraAspectFit>("CameraAspectFit")
                      .Field("referenceFieldOfView", &CameraAspectFit::referenceFieldOfView)
                      .Field("referenceWidth", &CameraAspectFit::referenceWidth)
                      .Field("referenceHeight", &CameraAspectFit::referenceHeight)
                      .Field("wideMatch", &CameraAspectFit::wideMatch);

constexpr float kDegrees = 57.29578f;  // per radian
}  // namespace

float FitFieldOfView(float referenceFieldOfView, float referenceAspect, float aspect, float wideMatch) {
    if (!(aspect > 0) || !(referenceAspect > 0)) return referenceFieldOfView;
    // The visible width grows with tan(fov / 2) * aspect: narrower screens keep the reference width
    // fully, wider ones blend between keeping the width and keeping the height.
    const float ratio = referenceAspect / aspect;
    const float exponent = ratio > 1 ? 1.f : 1.f - std::clamp(wideMatch, 0.f, 1.f);
    const float tanHalf = std::tan(referenceFieldOfView * 0.5f / kDegrees) * std::pow(ratio, exponent);
    return std::min(2.f * std::atan(tanHalf) * kDegrees, 170.f);
}

void CameraAspectFit::Awake() {
    Apply();
}

void CameraAspectFit::LateUpdate() {
    Apply();  // the window may have been resized
}

void CameraAspectFit::Apply() {
    Engine::Camera* camera = GetComponent<Engine::Camera>();
    if (!camera || !(referenceHeight > 0)) return;
    camera->fieldOfView =
        FitFieldOfView(referenceFieldOfView, referenceWidth / referenceHeight, camera->aspect(), wideMatch);
}

}  // namespace KivGF
