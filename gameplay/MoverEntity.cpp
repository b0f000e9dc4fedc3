/*
 * Turns joystick directions into the velocity of a rigidbody and tells followers where it went.
 * The stick's events merely store _moveDir; FixedUpdate makes a velocity of it, and LateUpdate
 * raises the transform event. Speed and scale are derived from the saved upgrade levels, read on
 * show and again when an upgrade event arrives. OnShow and OnHide bracket the time in which
 * joystick and upgrade events are heard.
 */
#include "gameplay/MoverEntity.h"

#include <algorithm>

#include "base/setting/GameSetting.h"
#include "gameplay/Joystick.h"
#include "gameplay/Upgrade.h"
#include "gameplay/UpgradeLevelChangedEvent.h"
#include "gameplay/UserComponent.h"
#include "gameplay/camera/CameraFollower.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/framework/EventSubscription.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

namespace {
const auto kMover = Engine::RegisterComponent<MoverEntity>("MoverEntity");

const UserData& Progress() {
    return Framework::GameEntry::GetComponent<UserComponent>().Data();
}
int LogicSpeedLevel() {
    return Progress().LogicSpeedLevel;
}
int LogicScaleLevel() {
    return Progress().LogicScaleLevel;
}
void SetCameraDistanceRate(float rate) {
    CameraFollower::Instance()->SetDistanceRate(rate);
}
}  // namespace

void MoverEntity::Awake() {
    Entity::Awake();
    _rigidbody = GetComponent<Engine::Rigidbody>();
    _originalParent = transform().parent();
}

void MoverEntity::OnShow(const Framework::UserDataPtr& userData) {
    Entity::OnShow(userData);
    // A second show without a hide between them must not add the handlers twice.
    if (!_subscribed) {
        Joystick::OnJoystick_Move().Add({this, &MoverEntity::OnJoystickMove});
        Joystick::OnJoystick_Up().Add({this, &MoverEntity::OnJoystickUp});
        _subscribed = true;
    }
    _upgradeChanged = Framework::EventSubscription(UpgradeLevelChangedEvent::EventId,
                                                   {this, &MoverEntity::OnUpgradeLevelChanged});
    // Upgrade events are not heard while hidden, so both values are read afresh here.
    _speed = Upgrade::SpeedValue(LogicSpeedLevel());
    SetScale(Upgrade::ScaleValue(LogicScaleLevel()));
}

void MoverEntity::OnUpgradeLevelChanged(const void*, const Framework::GameEventArgs& args) {
    // The event says which upgrade changed, not its value. The level is read from the user data,
    // which must therefore be updated before the event is raised.
    switch (static_cast<const UpgradeLevelChangedEvent&>(args).UpgradeType) {
        case UpgradeType::Speed:
            _speed = Upgrade::SpeedValue(LogicSpeedLevel());
            break;
        case UpgradeType::Scale:
            SetScale(Upgrade::ScaleValue(LogicScaleLevel()));
            break;
        default:
            break;
    }
}

void MoverEntity::OnHide(bool isShutdown, const Framework::UserDataPtr& userData) {
    Entity::OnHide(isShutdown, userData);
    if (_subscribed) {
        Joystick::OnJoystick_Move().Remove({this, &MoverEntity::OnJoystickMove});
        Joystick::OnJoystick_Up().Remove({this, &MoverEntity::OnJoystickUp});
        _subscribed = false;
    }
    _upgradeChanged.Reset();
}

void MoverEntity::SetStopMove(bool stop) {
    _stopMove = stop;
    if (Engine::Rigidbody* body = _rigidbody.Get()) body->SetIsKinematic(stop);
}

// Calls during a lock store zero, so a stick still being moved then replaces the direction kept by
// SetStopMove.
void MoverEntity::Move(float x, float z) {
    _moveDir = _stopMove ? glm::vec3(0.f) : glm::vec3(x, 0, z);
}

void MoverEntity::OnJoystickMove(Joystick&, glm::vec2 direction) {
    Move(direction.x, direction.y);
}

void MoverEntity::OnJoystickUp(Joystick&) {
    _moveDir = glm::vec3(0.f);
}

void MoverEntity::FixedUpdate() {
    Engine::Rigidbody* body = _rigidbody.Get();
    // A kinematic body is being placed by other code, so no velocity is set on it.
    if (!body || body->isKinematic()) return;
    // A direction of length 1 with _speed 2 and SpeedAppend 4 gives 6 units a second.
    body->SetVelocity(_moveDir * (_speed + SpeedAppend));  // vertical speed 0 at every step
}

void MoverEntity::LateUpdate() {
    MoverTransformUpdateEvent.Invoke(transform());
}

void MoverEntity::SetPosition(const glm::vec3& position) {
    if (Engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetPosition(position);
    } else {
        transform().SetPosition(position);
    }
    // Followers are told now instead of at the next LateUpdate, so they do not lag behind after a
    // jump.
    MoverTransformUpdateEvent.Invoke(transform());
}

void MoverEntity::SetParent(Engine::Transform* parent) {
    transform().SetParent(parent);
}

void MoverEntity::SetScale(float s) {
    SetCameraDistanceRate(std::max(0.f, GameSetting::Current().CameraDistanceRateWhenScaleUpgrade * s));
    transform().SetLocalScale(glm::vec3(s));
}

// Starts from the upgrade's scale, not the current one, so repeated calls do not multiply up: with
// an upgrade value of 1.5, a factor of 2 gives 3 and a factor of 1 returns to 1.5. The camera
// distance is not changed.
void MoverEntity::IncreaseScale(float scale) {
    transform().SetLocalScale(glm::vec3(Upgrade::ScaleValue(LogicScaleLevel())) * scale);
}

}  // namespace KivGF
