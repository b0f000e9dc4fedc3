/*
 * Gathers triangles in memory and sends them to GL in one buffer. Add turns unit-square shapes
 * into pixel vertices and records which stretch of them uses which texture; Flush uploads them all
 * and draws stretch by stretch, so the order of the Add calls is the painting order. Init has to
 * succeed before Flush, which leaves the vertices in place until Clear.
 */
#include "platform/render/UiBatch.h"

#include <cstddef>

#include "platform/render/Shaders.h"

namespace Render {

namespace {
// GL takes a byte offset into the bound buffer in the form of a pointer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
}  // namespace

UiBatch::UiBatch(const GlApi& gl) : _gl(gl), _program(gl) {}

UiBatch::~UiBatch() {
    if (_vao) _gl.DeleteVertexArrays(1, &_vao);
    if (_vbo) _gl.DeleteBuffers(1, &_vbo);
}

bool UiBatch::Init(std::string& error) {
    if (!_program.Build(Shaders::kUiVertex, Shaders::kUiFragment, error)) return false;
    _screenSize = _program.Uniform("uScreenSize");
    _sampler = _program.Uniform("uTexture");
    _gl.GenVertexArrays(1, &_vao);
    _gl.GenBuffers(1, &_vbo);
    _gl.BindVertexArray(_vao);
    // Each attribute pointer records the buffer bound at that moment in the bound vertex array, so
    // both binds come first.
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    _gl.EnableVertexAttribArray(0);
    _gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
    _gl.EnableVertexAttribArray(1);
    _gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
    _gl.EnableVertexAttribArray(2);
    _gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
    _gl.BindVertexArray(0);
    return true;
}

void UiBatch::Clear() {
    _vertices.clear();
    _runs.clear();
}

void UiBatch::Add(GLuint texture, const std::vector<UiShapes::Vertex>& shape, glm::vec2 origin,
                  glm::vec2 xAxis, glm::vec2 yAxis, const glm::vec4& color) {
    // An invisible shape starts no run either, so it does not split a run of one texture in two.
    if (shape.empty() || color.w <= 0.f) return;
    // Only the last run can grow. Textures A, B, A make three runs, since joining the two A runs
    // would change what lies on top.
    if (_runs.empty() || _runs.back().texture != texture)
        _runs.push_back({texture, static_cast<uint32_t>(_vertices.size()), 0});
    // With origin (10, 20) and axes (100, 0) and (0, 40), the point (0.5, 1) lands on (60, 60).
    for (const UiShapes::Vertex& v : shape)
        _vertices.push_back({origin + v.at.x * xAxis + v.at.y * yAxis, v.uv, color});
    _runs.back().count += static_cast<uint32_t>(shape.size());
}

void UiBatch::Flush(int screenWidth, int screenHeight, RenderStats& stats) {
    if (_vertices.empty()) return;
    _gl.Viewport(0, 0, screenWidth, screenHeight);
    _gl.Disable(GL_DEPTH_TEST);
    _gl.Disable(GL_CULL_FACE);
    _gl.Disable(GL_STENCIL_TEST);
    _gl.Enable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.75.
    _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    _gl.Uniform1i(_sampler, 0);
    _gl.Uniform2f(_screenSize, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    _gl.ActiveTexture(GL_TEXTURE0);
    _gl.BindVertexArray(_vao);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                   _vertices.data(), GL_STREAM_DRAW);
    for (const Run& r : _runs) {
        _gl.BindTexture(GL_TEXTURE_2D, r.texture);
        _gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
        ++stats.drawCalls;
        ++stats.uiDrawCalls;
    }
    _gl.BindVertexArray(0);
    // Leaves blending off and depth testing on whatever they were before; culling and the stencil
    // test stay off for the code that follows.
    _gl.Disable(GL_BLEND);
    _gl.Enable(GL_DEPTH_TEST);
}

}  // namespace Render
