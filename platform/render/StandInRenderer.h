#pragma once
// Draws what the desktop stand-ins of the phone's plug-ins would show, over everything else: the ad
// placeholders (a full-screen cover for a video, an interstitial or the splash; a banner strip) and
// the device plug-in's toast, and tells how far a vibration shakes the view. Each frame it reads the
// current world's stand-ins; a world that never made them shows nothing.
#include <string>

#include <glm/glm.hpp>

#include "platform/render/GlApi.h"
#include "platform/render/OverlayPainter.h"
#include "platform/render/RenderStats.h"
#include "platform/render/TextureCache.h"

namespace Bridge {
class AdPlaceholders;
}

namespace Render {

class StandInRenderer {
public:
    StandInRenderer(const GlApi& gl, TextureCache& textures) : _painter(gl, textures) {}
    bool Init(std::string& error) { return _painter.Init(error); }

    void Draw(int screenWidth, int screenHeight, RenderStats& stats);
    // Pixels the scene's view stands off its place now (a vibration's shake).
    static glm::vec2 ViewShift(int screenWidth, int screenHeight);

private:
    void DrawCover(const Bridge::AdPlaceholders& ads, glm::vec2 screen);
    void DrawBanner(const Bridge::AdPlaceholders& ads, glm::vec2 screen);
    void DrawToast(glm::vec2 screen);

    OverlayPainter _painter;
};

}  // namespace Render
