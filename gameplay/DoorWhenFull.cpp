/*
 * Remembers which way the doors were last sent and moves them only when that changes. The state
 * starts as None, so the first Open or Close always goes through, whichever it is.
 */
#include "gameplay/DoorWhenFull.h"

#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace KivGF {

namespace {
const auto kDoor = Engine::RegisterComponent<DoorWhenFull>("DoorWhenFull")
                       .Field("_leftDoor", &DoorWhenFull::_leftDoor)
                       .Field("_rightDoor", &DoorWhenFull::_rightDoor);
}  // namespace

void DoorWhenFull::Open(bool tween) {
    if (_state == State::Open) return;
    // Set as the move starts, so state() tells where the doors are heading, not that they have
    // arrived.
    _state = State::Open;
    MoveDoors({-0.5f, -2.5f, 0}, {0.5f, -2.5f, 0}, tween);
}

void DoorWhenFull::Close(bool tween) {
    if (_state == State::Close) return;
    _state = State::Close;
    MoveDoors({0, 0, 0}, {0, 0, 0}, tween);
}

void DoorWhenFull::MoveDoors(const glm::vec3& left, const glm::vec3& right, bool tween) {
    for (auto [door, to] : {std::pair{_leftDoor.Get(), left}, std::pair{_rightDoor.Get(), right}}) {
        // A door left unset is skipped and the other still moves.
        if (!door) continue;
        Tween::Kill(door);  // a door already on its way turns round from where it is
        if (tween) {
            Tween::DOLocalMove(door, to, kTweenSeconds);
        } else {
            door->SetLocalPosition(to);
        }
    }
}

}  // namespace KivGF
