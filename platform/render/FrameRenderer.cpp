/*
 * Runs RenderFrame from a world's hook, which captures this and is therefore reset on destruction.
 */
#include "platform/render/FrameRenderer.h"

#include "platform/engine/World.h"

namespace Render {

FrameRenderer::~FrameRenderer() {
    Detach();
}

void FrameRenderer::Attach(Engine::World& world) {
    _hook = world.AddHook(Engine::FramePhase::Render, [this] { RenderFrame(); });
}

void FrameRenderer::Detach() {
    _hook.Reset();
}

}  // namespace Render
