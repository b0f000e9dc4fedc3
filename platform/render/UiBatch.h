#pragma once
// Tinted, textured triangles in pixels (origin at the lower left) drawn over the frame with the UI
// shader in one upload; each run of one texture is one draw call. The canvases and the window's own
// overlays fill one each per frame: Clear, Add in drawing order, Flush.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GlApi.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/UiShapes.h"

namespace Render {

class UiBatch {
public:
    explicit UiBatch(const GlApi& gl);
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    bool Init(std::string& error);
    void Clear();
    // The unit square of `shape` put on the parallelogram at `origin` spanned by the two axes (pixels).
    void Add(GLuint texture, const std::vector<UiShapes::Vertex>& shape, glm::vec2 origin, glm::vec2 xAxis,
             glm::vec2 yAxis, const glm::vec4& color);
    void Flush(int screenWidth, int screenHeight, RenderStats& stats);

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Run {
        GLuint texture;
        uint32_t first, count;
    };

    const GlApi& _gl;
    ShaderProgram _program;
    GLint _screenSize = -1, _sampler = -1;
    GLuint _vao = 0, _vbo = 0;
    std::vector<Vertex> _vertices;
    std::vector<Run> _runs;
};

}  // namespace Render
