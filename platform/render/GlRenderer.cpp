#include "platform/render/GlRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderRegistry.h"

namespace Render {

// The texture cache is declared before the three drawers that refer to it, so it is built first
// and destroyed after them.
GlRenderer::GlRenderer(const GlApi& gl)
    : _gl(gl), _textures(gl), _scene(gl, _textures), _ui(gl, _textures), _standIns(gl, _textures) {}

GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(const GlApi& gl, std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer(gl));
    // Returning null also frees the half-initialized renderer, while its GL context is still
    // there.
    if (!r->_scene.Init(error) || !r->_ui.Init(error) || !r->_standIns.Init(error)) return nullptr;
    return r;
}

void GlRenderer::RenderFrame() {
    _stats.Reset();
    const int w = Engine::Screen::width(), h = Engine::Screen::height();
    auto cameras = Engine::Camera::allCameras();
    // Without a camera no scene is drawn, so the screen is cleared here before the UI goes on it.
    if (cameras.empty()) {
        _gl.Viewport(0, 0, w, h);
        _gl.ClearColor(0, 0, 0, 1);
        _gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    auto& registry = Engine::World::Current().Service<Engine::RenderRegistry>();
    const glm::vec2 shift = StandInRenderer::ViewShift(w, h);
    for (Engine::Camera* cam : cameras) {
        const glm::vec4& r = cam->rect;
        const glm::ivec4 viewport(static_cast<int>(r.x * w), static_cast<int>(r.y * h), cam->pixelWidth(),
                                  cam->pixelHeight());
        _planner.Build(*cam, registry, viewport, _plan);
        if (shift != glm::vec2(0.f) && viewport.z > 0 && viewport.w > 0) {
            // Moved after projection, so the world past the edge comes into view: no gap opens.
            const glm::vec3 ndc(2 * shift.x / viewport.z, 2 * shift.y / viewport.w, 0);
            // Normalized coordinates span 2 across the viewport, so 10 pixels of 800 become 0.025.
            _plan.projection = glm::translate(glm::mat4(1.f), ndc) * _plan.projection;
        }
        _scene.Draw(_plan, _stats);
    }
    _ui.Draw(w, h, _stats);
    _standIns.Draw(w, h, _stats);
}

bool GlRenderer::ReadPixels(Bitmap& out) const {
    const int w = Engine::Screen::width(), h = Engine::Screen::height();
    if (w <= 0 || h <= 0) return false;
    out = Bitmap(w, h);
    _gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    _gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    for (size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 255;  // the window has no see-through pixels
    return _gl.GetError() == GL_NO_ERROR;
}

}  // namespace Render
