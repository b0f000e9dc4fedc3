#pragma once
// Draws the UI canvases over the frame: root canvases by sorting order, the elements of each in
// hierarchy order (parents under their children, earlier siblings under later ones). Images show their
// colour, sprite, fill and slicing; texts go through SDL2_ttf at the pixel size they appear at; canvas
// group alphas multiply in. Runs of elements that share a texture go out as one draw call.
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GlApi.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextureCache.h"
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
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(std::string& error);
    void Draw(int screenWidth, int screenHeight, RenderStats& stats);

private:
    struct Vertex {
        glm::vec2 position;  // pixels, origin bottom left
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Run {
        GLuint texture;
        uint32_t first, count;
    };
    // An element's rectangle on the screen: lower left, upper left, upper right, lower right, pixels.
    struct Corners {
        glm::vec2 p[4];
        glm::vec2 At(glm::vec2 unit) const { return p[0] + unit.x * (p[3] - p[0]) + unit.y * (p[1] - p[0]); }
        float width() const { return glm::length(p[3] - p[0]); }
        float height() const { return glm::length(p[1] - p[0]); }
    };
    struct CachedText {
        Texture texture;
        Texture outline;  // none without an outline
        int pad = 0;      // pixels each picture has beyond the text on every side
        int64_t lastUsed = 0;
    };

    void Walk(Engine::GameObject& go, Engine::Camera* camera);
    bool OnScreen(const Engine::GameObject& go, Engine::Camera* camera, Corners& out) const;
    void AddImage(const Engine::Image& image, const Corners& c);
    void AddText(const Engine::UIText& text, const Corners& c);
    const CachedText& TextPicture(const Engine::UIText& text, int pixelSize, int wrap, TextAlign align,
                                  const TextStyle& style);
    void Emit(GLuint texture, const std::vector<UiShapes::Vertex>& shape, const Corners& c, glm::vec2 lo,
              glm::vec2 hi, const glm::vec4& color);
    void Flush(int screenWidth, int screenHeight, RenderStats& stats);
    void Evict();

    const GlApi& _gl;
    TextureCache& _textures;
    TextRasterizer _text;
    ShaderProgram _program;
    GLint _screenSize = -1, _sampler = -1;
    GLuint _vao = 0, _vbo = 0;
    std::vector<Vertex> _vertices;
    std::vector<Run> _runs;
    std::vector<UiShapes::Vertex> _shape;
    std::map<std::string, CachedText> _texts;
    int64_t _frame = 0;
};

}  // namespace Render
