#include "platform/render/FrameRenderer.h"

#include "platform/engine/World.h"

namespace Render {

FrameRenderer::~FrameRenderer() {
    Detach();
}

void FrameRenderer::Attach(Engine::World& world) {
    Detach();
    _world = &world;
    _hook = world.AddHook(Engine::FramePhase::Render, [this] { RenderFrame(); });
}

void FrameRenderer::Detach() {
    // The world may have gone first; its hooks went with it.
    if (_world && Engine::World::Exists() && &Engine::World::Current() == _world) _world->RemoveHook(_hook);
    _world = nullptr;
    _hook = 0;
}

}  // namespace Render
