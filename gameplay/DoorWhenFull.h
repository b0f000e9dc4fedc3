#pragma once
// The two doors of the hole: below the ground and apart while it is open, side by side over the opening
// while it is full. Only a real change moves them: a repeated Open or Close does nothing.
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Object.h"

namespace Engine {
class Transform;
}

namespace KivGF {

class DoorWhenFull : public Engine::Component {
public:
    enum class State { None = 0, Open = 1, Close = 2 };
    static constexpr float kTweenSeconds = 0.5f;

    Engine::Ref<Engine::Transform> _leftDoor;  // designer fields
    Engine::Ref<Engine::Transform> _rightDoor;

    State state() const { return _state; }
    void Open(bool tween);
    void Close(bool tween);

private:
    void MoveDoors(const glm::vec3& left, const glm::vec3& right, bool tween);

    State _state = State::None;
};

}  // namespace KivGF
