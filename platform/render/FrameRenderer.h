#pragma once
// Draws the world once per frame, in the world's Render phase: the GL renderer in a window, the null
// renderer in headless runs.
#include "platform/engine/HookHandle.h"
#include "platform/render/RenderStats.h"

namespace Engine {
class World;
}

namespace Render {

class FrameRenderer {
public:
    virtual ~FrameRenderer();
    // Hooks RenderFrame into the world's Render phase (once; a second call moves the hook).
    void Attach(Engine::World& world);
    void Detach();

    virtual void RenderFrame() = 0;
    const RenderStats& stats() const { return _stats; }

protected:
    RenderStats _stats;

private:
    Engine::HookHandle _hook;  // removes nothing once its world has gone
};

// Draws nothing: headless runs and tests.
class NullRenderer final : public FrameRenderer {
public:
    void RenderFrame() override { _stats.Reset(); }
};

}  // namespace Render
