#pragma once
// The invisible body the joystick drives over the ground; the hole and the camera follow it. Any push
// of the stick moves it at full speed (its upgraded speed, + 4 while the hole is full); locked, it
// stands still and is kinematic, so the flow can carry it over the bridge.
#include <glm/glm.hpp>

#include "controller/IScaleIncreaseTarget.h"
#include "gameplay/Entity.h"
#include "platform/engine/object/Delegate.h"
#include "platform/engine/object/Object.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/EventSubscription.h"

namespace Engine {
class Rigidbody;
class Transform;
}  // namespace Engine

namespace KivGF {

class Joystick;

class MoverEntity : public Entity, public IScaleIncreaseTarget {
public:
    // Raised with the mover's transform after it moved (after every frame's updates).
    Engine::MulticastDelegate<Engine::Transform&> MoverTransformUpdateEvent;
    float SpeedAppend = 0;  // the hole sets 4 while it is full

    bool StopMove() const { return _stopMove; }
    // Locking keeps the direction already set; it applies again once the lock is lifted.
    void SetStopMove(bool stop);
    void Move(float x, float z);
    // Places the body at once and tells the followers at once.
    void SetPosition(const glm::vec3& position);
    void SetParent(Engine::Transform* parent);
    void SetSpeed(float speed) { _speed = speed; }
    float Speed() const { return _speed; }
    const glm::vec3& MoveDir() const { return _moveDir; }
    void SetScale(float s);
    void IncreaseScale(float scale) override;

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

protected:
    void OnShow(const Framework::UserDataPtr& userData) override;
    void OnHide(bool isShutdown, const Framework::UserDataPtr& userData) override;

private:
    void OnJoystickMove(Joystick& joystick, glm::vec2 direction);
    void OnJoystickUp(Joystick& joystick);
    void OnUpgradeLevelChanged(const void* sender, const Framework::GameEventArgs& e);

    Engine::Ref<Engine::Rigidbody> _rigidbody;
    float _speed = 2;  // replaced on show by the speed upgrade's value
    bool _stopMove = false;
    glm::vec3 _moveDir{0.f};
    Engine::Ref<Engine::Transform> _originalParent;
    bool _subscribed = false;
    Framework::EventSubscription _upgradeChanged;  // while shown
};

}  // namespace KivGF
