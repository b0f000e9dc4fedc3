#pragma once
// Draws the UI canvases over the frame: root canvases by sorting order, the elements of each in
// hierarchy order (parents under their children, earlier siblings under later ones). Images show their
// colour, sprite, fill and slicing; texts go through SDL2_ttf at the pixel size they appear at; canvas
// group alphas multiply in. Runs of elements that share a texture go out as one draw call.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GlApi.h"
#include "platform/render/RenderStats.h"
#include "platform/render/TextTextures.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiBatch.h"
#include "platform/render/UiShapes.h"

namespace Engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class UIText;
}  // namespace Engine

namespace Render {

class UiRenderer {
public:
    UiRenderer(const GlApi& gl, TextureCache& textures);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(std::string& error);
    void Draw(int screenWidth, int screenHeight, RenderStats& stats);

private:
    // An element's rectangle on the screen: lower left, upper left, upper right, lower right, pixels.
    struct Corners {
        glm::vec2 p[4];
        glm::vec2 At(glm::vec2 unit) const { return p[0] + unit.x * (p[3] - p[0]) + unit.y * (p[1] - p[0]); }
        float width() const { return glm::length(p[3] - p[0]); }
        float height() const { return glm::length(p[1] - p[0]); }
    };
    void Walk(Engine::GameObject& go, Engine::Camera* camera);
    bool OnScreen(const Engine::GameObject& go, Engine::Camera* camera, Corners& out) const;
    void AddImage(const Engine::Image& image, const Corners& c);
    void AddText(const Engine::UIText& text, const Corners& c);
    void Emit(GLuint texture, const std::vector<UiShapes::Vertex>& shape, const Corners& c, glm::vec2 lo,
              glm::vec2 hi, const glm::vec4& color);

    TextureCache& _textures;
    TextTextures _texts;
    UiBatch _batch;
    std::vector<UiShapes::Vertex> _shape;
};

}  // namespace Render
