/*
 * Collects flat shapes and texts into one batch and draws them when End flushes it. Each shape is
 * built in a unit square in the shared _shape buffer, then placed by an origin and two edge
 * vectors in pixels. Begin must come first, since it empties the batch and sets the screen size
 * that End uses.
 */
#include "platform/render/OverlayPainter.h"

#include <cmath>

namespace Render {

namespace {
constexpr int kCornerSegments = 8;
}  // namespace

OverlayPainter::OverlayPainter(const GlApi& gl, TextureCache& textures)
    : _textures(textures), _texts(textures), _batch(gl) {}

bool OverlayPainter::Init(std::string& error) {
    return _batch.Init(error);
}

void OverlayPainter::Begin(int screenWidth, int screenHeight) {
    _screen = {screenWidth, screenHeight};
    _batch.Clear();
}

void OverlayPainter::RoundedRect(glm::vec2 min, glm::vec2 max, float radius, const glm::vec4& color) {
    const glm::vec2 size = max - min;
    if (size.x <= 0 || size.y <= 0) return;
    _shape.clear();
    // The radius is divided by each side because the unit shape is stretched afterwards: 10 pixels
    // on a 200 by 50 box become 0.05 and 0.2, and the corner comes out round.
    UiShapes::RoundedRect(glm::vec2(radius) / size, kCornerSegments, _shape);
    _batch.Add(_textures.white().id, _shape, min, {size.x, 0}, {0, size.y}, color);
}

void OverlayPainter::Line(glm::vec2 a, glm::vec2 b, float thickness, const glm::vec4& color) {
    const glm::vec2 along = b - a;
    const float length = glm::length(along);
    if (length <= 0 || thickness <= 0) return;
    // The normal of the line, as long as the bar is thick. From (0, 0) to (10, 0) with thickness 4
    // it is (0, 4), and starting half of it lower centres the bar on the line.
    const glm::vec2 across = glm::vec2(-along.y, along.x) / length * thickness;
    _shape.clear();
    UiShapes::Quad({0, 0}, {1, 1}, {0, 0}, {1, 1}, _shape);
    _batch.Add(_textures.white().id, _shape, a - across * 0.5f, along, across, color);
}

const Texture& OverlayPainter::Fitted(const std::string& text, int pixelSize, int wrapWidth) {
    // A wrapped text is as wide as its wrap width however short it is: a text that fits on its lines
    // is drawn unwrapped, as wide as its longest line.
    const Texture& unwrapped = _texts.Get(text, "", pixelSize, 0, TextAlign::Center);
    if (wrapWidth <= 0 || unwrapped.width <= wrapWidth) return unwrapped;
    return _texts.Get(text, "", pixelSize, wrapWidth, TextAlign::Center);
}

glm::vec2 OverlayPainter::TextSize(const std::string& text, int pixelSize, int wrapWidth) {
    if (text.empty()) return glm::vec2(0.f);
    const Texture& t = Fitted(text, pixelSize, wrapWidth);
    return t.id ? glm::vec2(t.width, t.height) : glm::vec2(0.f);
}

void OverlayPainter::Text(const std::string& text, int pixelSize, glm::vec2 center, const glm::vec4& color,
                          int wrapWidth) {
    if (text.empty()) return;
    // The same choice as in TextSize, so a box measured there fits the text drawn here.
    const Texture& t = Fitted(text, pixelSize, wrapWidth);
    if (!t.id) return;
    const glm::vec2 size(t.width, t.height);
    // Whole pixels keep the glyph edges crisp.
    const glm::vec2 origin = glm::round(center - size * 0.5f);
    _shape.clear();
    UiShapes::Quad({0, 0}, {1, 1}, {0, 0}, {1, 1}, _shape);
    _batch.Add(t.id, _shape, origin, {size.x, 0}, {0, size.y}, color);
}

void OverlayPainter::End(RenderStats& stats) {
    _batch.Flush(_screen.x, _screen.y, stats);
    _texts.EndFrame();
}

}  // namespace Render
