/*
 * Each LateUpdate drives a chain of transforms towards the view chosen last: the rig object goes
 * to the target's position, the nested joints take yaw, pitch and roll, and the camera point takes
 * its local offset. The ChangeTo functions only swap the view, so nothing moves until the next
 * LateUpdate reads it. Awake has to find the joints first, because the later steps skip a joint
 * that is null. The smoothing speeds are kept from frame to frame.
 */
#include "gameplay/camera/CameraFollower.h"

#include "gameplay/camera/CameraSetting.h"
#include "platform/engine/SmoothDamp.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/time/Time.h"

namespace KivGF {

namespace {
// The flag is private, so the scene's value arrives through the setter; a scene that leaves it out
// keeps the default, false.
const auto kCameraFollower =
    Engine::RegisterComponent<CameraFollower>("CameraFollower")
        .Property<bool>("_ignoreTargetOnEulerY",
                        [](CameraFollower& f, const bool& v) { f.SetIgnoreTargetOnEulerY(v); });

// Null in gives null out, so in Awake the first missing level empties the ones below it and the
// single check of _cameraPoint covers all three.
Engine::Transform* FirstChild(Engine::Transform* t) {
    return t && t->childCount() > 0 ? t->GetChild(0) : nullptr;
}
}  // namespace

void CameraFollower::Awake() {
    SceneSingleton::Awake();
    _root = FirstChild(&transform());
    _arm = FirstChild(_root.Get());
    _cameraPoint = FirstChild(_arm.Get());
    _mainCamera = Engine::Camera::main();
    if (!_cameraPoint)
        Engine::Log::Warning("The camera rig '{0}' lacks its yaw joint, pitch joint or camera point.",
                             gameObject().name());
}

Engine::Camera* CameraFollower::Camera() const {
    if (Engine::Camera* held = _mainCamera.Get()) return held;
    return Engine::Camera::main();  // the one taken at creation is gone, or there was none yet
}

void CameraFollower::ChangeToHomeView() {
    ChangeTo(CameraViewType::HomeView);
}
void CameraFollower::ChangeToRunningView() {
    ChangeTo(CameraViewType::RunningView);
}
void CameraFollower::ChangeToFailView() {
    ChangeTo(CameraViewType::FailView);
}
void CameraFollower::ChangeToSuccess() {
    ChangeTo(CameraViewType::Success);
}

void CameraFollower::ChangeTo(CameraViewType type) {
    const CameraSetting* setting = CameraSetting::Instance();
    if (!setting->Setting) {
        Engine::Log::Error("The camera settings are missing: no CameraSetting with a Setting asset.");
        return;
    }
    // An empty view slot is stored as it is, and the rig then stands still. The early return above
    // keeps the former view instead.
    _targetSetting = setting->Setting->GetView(type);
}

void CameraFollower::LateUpdate() {
    Engine::Transform* target = Target.Get();
    if (!target || !_targetSetting) return;  // nothing to follow, or no view chosen yet
    const CameraViewPortSettingSo& v = *_targetSetting;
    const float dt = Engine::Time::deltaTime();
    FollowPosition(v, dt);
    TurnYaw(v);
    TiltPitch(v);
    Roll(v);
    MoveOffset(v, dt);
}

void CameraFollower::FollowPosition(const CameraViewPortSettingSo& v, float dt) {
    // The view's values are copied again every frame, so edits to the asset take effect while the
    // rig is running.
    _followLerpT = v.followT;
    const glm::vec3 goal = Target->position();
    if (!_tween) {
        transform().SetPosition(goal);
        // A snapped rig is at rest: easing later starts without the old speed.
        _smoothVelocityOfPositionX = _smoothVelocityOfPositionY = _smoothVelocityOfPositionZ = 0;
        return;
    }
    // Each axis has its own smoothing time and speed, so a view can hold x tightly while z trails
    // behind.
    const glm::vec3 p = transform().position();
    transform().SetPosition({
        Engine::SmoothDamp(p.x, goal.x, _smoothVelocityOfPositionX, _followLerpT.x, dt),
        Engine::SmoothDamp(p.y, goal.y, _smoothVelocityOfPositionY, _followLerpT.y, dt),
        Engine::SmoothDamp(p.z, goal.z, _smoothVelocityOfPositionZ, _followLerpT.z, dt),
    });
}

void CameraFollower::TurnYaw(const CameraViewPortSettingSo& v) {
    _eulerAroundY.y = v.rotate;
    _eulerAroundYLerpT = v.rotateT;
    // The sum is taken per component: a target turned to yaw 30 with a view yaw of 15 asks for 45,
    // and the target's pitch and roll pass through too. With the flag set the result is 15.
    const glm::vec3 wanted = _ignoreTargetOnEulerY ? glm::vec3(_eulerAroundY.x, v.rotate, _eulerAroundY.z)
                                                   : Target->eulerAngles() + _eulerAroundY;
    EaseRotation(_root.Get(), wanted, _eulerAroundYLerpT);
}

void CameraFollower::TiltPitch(const CameraViewPortSettingSo& v) {
    _eulerAroundX.x = v.evel;
    _eulerAroundXLerpT = v.evelT;
    EaseRotation(_arm.Get(), {v.evel, _eulerAroundX.y, _eulerAroundX.z}, _eulerAroundXLerpT);
}

void CameraFollower::Roll(const CameraViewPortSettingSo& v) {
    _eulerAroundZ.z = v.rotateZ;
    _eulerAroundZLerpT = v.evelZT;
    EaseRotation(_cameraPoint.Get(), {_eulerAroundZ.x, _eulerAroundZ.y, v.rotateZ}, _eulerAroundZLerpT);
}

void CameraFollower::MoveOffset(const CameraViewPortSettingSo& v, float dt) {
    // The asset stores z as a distance back, hence the minus sign. With an offset of (1, 10, 8)
    // and a rate of 1.5 the point goes to (1, 15, -12); the sideways part is not scaled.
    _targetCameraPosition = {v.offset.x, v.offset.y * _distanceRate, -(_distanceRate * v.offset.z)};
    _offsetLerpT = v.offsetT;
    Engine::Transform* point = _cameraPoint.Get();
    if (!point) return;
    if (!_tween) {
        point->SetLocalPosition(_targetCameraPosition);
        _smoothVelocityOfOffset = glm::vec3(0.f);
        return;
    }
    point->SetLocalPosition(Engine::SmoothDamp(point->localPosition(), _targetCameraPosition,
                                               _smoothVelocityOfOffset, _offsetLerpT, dt));
}

// The share applies to what is left, not to the whole turn: at 0.1 about 35% of the angle remains
// after ten frames, since 0.9 to the tenth is 0.35.
void CameraFollower::EaseRotation(Engine::Transform* joint, const glm::vec3& wantedEuler, float share) const {
    if (!joint) return;
    const glm::quat wanted = Engine::Rotation::Euler(wantedEuler);
    joint->SetLocalRotation(_tween ? Engine::Rotation::Lerp(joint->localRotation(), wanted, share) : wanted);
}

}  // namespace KivGF
