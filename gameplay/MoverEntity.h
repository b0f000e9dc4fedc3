#pragma once
// The entity the joystick moves; the hole follows it. Here: what the level flow asks of it (lock and
// unlock, place, and tell whoever follows that it moved).
#include "controller/IScaleIncreaseTarget.h"
#include "gameplay/Entity.h"
#include "platform/engine/object/Delegate.h"

#include <glm/glm.hpp>

namespace Engine {
class Transform;
}

namespace KivGF {

class MoverEntity : public Entity, public IScaleIncreaseTarget {
public:
    // Raised with the mover's transform after it moved.
    Engine::MulticastDelegate<Engine::Transform&> MoverTransformUpdateEvent;

    bool StopMove() const { return _stopMove; }
    void SetStopMove(bool stop) { _stopMove = stop; }
    // Places the mover and tells its followers at once.
    void SetPosition(const glm::vec3& position);
    void IncreaseScale(float scale) override { _scaleIncrease = scale; }
    float ScaleIncreaseValue() const { return _scaleIncrease; }

    // Movement by others (the flow's tweens): followers hear of it once a frame.
    void LateUpdate() override;

protected:
    void OnShow(const Framework::UserDataPtr& userData) override;

private:
    bool _stopMove = false;
    float _scaleIncrease = 1;
    uint64_t _lastStamp = 0;
};

}  // namespace KivGF
