/*
 * Shifts its object over the ground plane every frame by the input axes, leaving its height
 * unchanged.
 */
#include "gameplay/Mover.h"

#include "platform/engine/input/Input.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/time/Time.h"

namespace KivGF {

namespace {
const auto kMover = Engine::RegisterComponent<Mover>("Mover").Field("MoveSpeed", &Mover::MoveSpeed);
}  // namespace

void Mover::Update() {
    // Scaling by frame time keeps the speed independent of the frame rate: 5 times 0.02 s gives
    // 0.1.
    const float step = MoveSpeed * Engine::Time::deltaTime();
    glm::vec3 p = transform().position();
    p.x += Engine::Input::GetAxis("Horizontal") * step;
    p.z += Engine::Input::GetAxis("Vertical") * step;
    transform().SetPosition(p);
}

}  // namespace KivGF
