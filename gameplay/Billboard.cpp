#include "gameplay/Billboard.h"

#include "platform/engine/object/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kBillboard = Engine::RegisterComponent<Billboard>("Billboard");
}  // namespace

void Billboard::LateUpdate() {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    // The label's front (-z, as a canvas faces) looks back along the camera's view.
    transform().SetRotation(camera->transform().rotation());
}

}  // namespace KivGF
