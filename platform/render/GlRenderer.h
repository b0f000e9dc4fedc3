#pragma once
// The OpenGL renderer of a window: every enabled camera in order of depth draws the scenes, then the UI
// canvases go on top, and over everything what the desktop stand-ins of the phone's plug-ins show (ad
// placeholders, toasts; a vibration shakes the scene's view a little). Works on the window's current
// context; make it after the window and destroy it before.
#include <memory>
#include <string>

#include "platform/render/Bitmap.h"
#include "platform/render/FramePlan.h"
#include "platform/render/FramePlanner.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/GlApi.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/StandInRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiRenderer.h"

namespace Render {

class GlRenderer final : public FrameRenderer {
public:
    // Null with the reason when the shaders do not build.
    static std::unique_ptr<GlRenderer> Create(const GlApi& gl, std::string& error);
    ~GlRenderer() override;

    void RenderFrame() override;
    // The pixels of the frame just drawn (call before the window swaps), the size of the screen.
    bool ReadPixels(Bitmap& out) const;
    TextureCache& textures() { return _textures; }
    // The last camera's plan, for tests and statistics.
    const FramePlan& lastPlan() const { return _plan; }

private:
    explicit GlRenderer(const GlApi& gl);

    const GlApi& _gl;
    TextureCache _textures;
    SceneRenderer _scene;
    UiRenderer _ui;
    StandInRenderer _standIns;
    FramePlanner _planner;
    FramePlan _plan;
};

}  // namespace Render
