#pragma once
// The camera rig that follows the mover. Its object is the rig's root and moves to the target; under it
// a yaw joint turns about the vertical, under that a pitch joint tilts the arm, and at the arm's end the
// camera point rolls and keeps its offset from the target, with the main camera on it. Each part eases
// towards the current view of the camera settings; the offset grows with the distance rate, which
// follows the hole's size.
//
// Position and offset are smoothed over time; the three joints take a fixed share of the way each
// frame, so they settle faster at higher frame rates. With Tween off everything snaps in the frame.
#include <glm/glm.hpp>

#include "base/SceneSingleton.h"
#include "gameplay/camera/CameraSettingSo.h"
#include "gameplay/camera/CameraViewType.h"
#include "platform/engine/object/Object.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace KivGF {

class CameraFollower : public SceneSingleton<CameraFollower> {
public:
    Engine::Ref<Engine::Transform> Target;  // what the rig follows; it stands still without one

    void Awake() override;
    void LateUpdate() override;

    void ChangeToHomeView();
    void ChangeToRunningView();
    void ChangeToFailView();
    void ChangeToSuccess();
    // Multiplies the height and the distance of the view's offset.
    void SetDistanceRate(float rate) { _distanceRate = rate; }
    float DistanceRate() const { return _distanceRate; }
    // Ease (true) or snap (false).
    void SetTween(bool tween) { _tween = tween; }
    // When set, the yaw is the view's alone; otherwise it adds to the target's own rotation.
    void SetIgnoreTargetOnEulerY(bool ignore) { _ignoreTargetOnEulerY = ignore; }
    // The camera that draws the level: the main camera when the rig was made.
    Engine::Camera* Camera() const;
    const CameraSettingSo::View& CurrentView() const { return _targetSetting; }

private:
    void ChangeTo(CameraViewType type);
    void FollowPosition(const CameraViewPortSettingSo& v, float dt);
    void TurnYaw(const CameraViewPortSettingSo& v);
    void TiltPitch(const CameraViewPortSettingSo& v);
    void Roll(const CameraViewPortSettingSo& v);
    void MoveOffset(const CameraViewPortSettingSo& v, float dt);
    void EaseRotation(Engine::Transform* joint, const glm::vec3& wantedEuler, float share) const;

    Engine::Ref<Engine::Transform> _root;         // the yaw joint
    Engine::Ref<Engine::Transform> _arm;          // the pitch joint
    Engine::Ref<Engine::Transform> _cameraPoint;  // roll and offset
    Engine::Ref<Engine::Camera> _mainCamera;
    glm::vec3 _followLerpT{0.05f};  // seconds, per axis
    float _eulerAroundYLerpT = 0.1f;
    float _eulerAroundXLerpT = 0.1f;
    float _eulerAroundZLerpT = 0.1f;
    float _offsetLerpT = 0.1f;  // seconds
    glm::vec3 _targetCameraPosition{0.f};
    glm::vec3 _eulerAroundY{0.f};
    glm::vec3 _eulerAroundX{0.f};
    glm::vec3 _eulerAroundZ{0.f};
    bool _ignoreTargetOnEulerY = false;
    CameraSettingSo::View _targetSetting;
    float _distanceRate = 1;
    bool _tween = true;
    float _smoothVelocityOfPositionX = 0;  // units per second
    float _smoothVelocityOfPositionY = 0;
    float _smoothVelocityOfPositionZ = 0;
    glm::vec3 _smoothVelocityOfOffset{0.f};
};

}  // namespace KivGF
