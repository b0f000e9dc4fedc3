#pragma once
// Draws flat shapes and texts straight over a finished frame, in pixels with the origin at the lower
// left: what the window shows outside the game's own canvases (the desktop stand-ins of the phone's
// ads and toasts). Shapes given between Begin and End come out in that order.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GlApi.h"
#include "platform/render/RenderStats.h"
#include "platform/render/TextTextures.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiBatch.h"
#include "platform/render/UiShapes.h"

namespace Render {

class OverlayPainter {
public:
    OverlayPainter(const GlApi& gl, TextureCache& textures);

    bool Init(std::string& error);

    void Begin(int screenWidth, int screenHeight);
    // `radius` in pixels; half the shorter side or more gives a pill.
    void RoundedRect(glm::vec2 min, glm::vec2 max, float radius, const glm::vec4& color);
    // A bar of `thickness` pixels from `a` to `b` (the strokes of a close cross).
    void Line(glm::vec2 a, glm::vec2 b, float thickness, const glm::vec4& color);
    // The size in pixels a text takes at `pixelSize`, lines broken before `wrapWidth` pixels (0: only
    // at line breaks); zero when it cannot be drawn.
    glm::vec2 TextSize(const std::string& text, int pixelSize, int wrapWidth = 0);
    // The text centred on `center`, its lines centred on each other.
    void Text(const std::string& text, int pixelSize, glm::vec2 center, const glm::vec4& color,
              int wrapWidth = 0);
    void End(RenderStats& stats);

private:
    const Texture& Fitted(const std::string& text, int pixelSize, int wrapWidth);

    TextureCache& _textures;
    TextTextures _texts;
    UiBatch _batch;
    glm::ivec2 _screen{0};
    std::vector<UiShapes::Vertex> _shape;
};

}  // namespace Render
