#pragma once
// What the renderer did in the last frame.
namespace Render {

struct RenderStats {
    int drawCalls = 0;  // every draw command sent to OpenGL
    int batches = 0;    // instanced draws of scene objects
    int instances = 0;  // objects times materials drawn
    int triangles = 0;
    int culled = 0;  // renderers outside every camera's view
    int uiDrawCalls = 0;
    void Reset() { *this = RenderStats{}; }
};

}  // namespace Render
