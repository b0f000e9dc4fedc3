/*
 * Turns one FramePlan into OpenGL calls. Init must have succeeded before Draw runs. Draw uploads
 * the instance data once into a shared buffer, and the mesh passes then pick their range of it by
 * first instance and count. Vertex data goes to the GPU the first time a mesh is drawn and is kept
 * until the renderer is destroyed. The passes hand GL state to each other, above all the stencil
 * marks, the write masks and the current program, so their order matters.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/render/MeshBuilder.h"
#include "platform/engine/render/PrimitiveMesh.h"
#include "platform/render/Shaders.h"
#include "platform/render/TextureCache.h"

namespace Render {

namespace {

constexpr GLuint kInstanceAttrib = 4;  // 4..7 model matrix, 8 colour, 9 texture scale and offset
constexpr GLsizei kInstanceStride = sizeof(InstanceData);
// Six vec4 without padding: 64 bytes of matrix, 16 of colour and 16 of texture scale and offset.
// The instances are copied to the GPU as raw bytes, so a new member needs a matching attribute and
// a new size here.
static_assert(sizeof(InstanceData) == 96);

// Interleaved layout for attributes 0 to 3, twelve floats or 48 bytes per vertex. MeshFor takes
// its attribute offsets from these members.
struct GpuVertex {
    float position[3], normal[3], uv[2], color[4];
};

// One round shadow as attributes 4 and 5 of the quad's vertex array. Only the first component of
// alpha carries a value; the rest pads it to a vec4.
struct ShadowInstance {
    glm::vec4 centerRadius;
    glm::vec4 alpha;
};

// With a buffer bound, GL reads the pointer argument of attribute and index calls as a byte offset
// into that buffer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// The wall has extra rings at -0.1 and -0.35 because shade is stored per vertex and blended
// between rings; with only a top and a bottom ring the darkening would be spread evenly over the
// full depth.
Engine::Mesh MakeShaft() {
    Engine::MeshBuilder b("OpeningShaft");
    b.Lathe({{1, 0, {-1, 0}}, {1, -0.1f, {-1, 0}}, {1, -0.35f, {-1, 0}}, {1, -1, {-1, 0}}}, 48);
    b.Lathe({{0, -1, {0, 1}}, {1, -1, {0, 1}}}, 48);
    Engine::Mesh m = b.Build();
    // Darker further down, so the opening reads as deep.
    for (auto& v : m.vertices) {
        // Full dark is reached at 0.4 of the depth. The rings get 1 at y = 0, 0.8 at -0.1, 0.3 at
        // -0.35 and 0.2 at -1. Since Upload stretches the mesh by each opening's depth, these are
        // fractions of the depth, not world distances.
        const float shade = 1.f - 0.8f * std::clamp(-v.position.y * 2.5f, 0.f, 1.f);
        v.color = {shade, shade, shade, 1};
    }
    return m;
}

}  // namespace

// ===================================================================================================
// [SECTION] set-up
// ===================================================================================================

SceneRenderer::SceneRenderer(const GlApi& gl, TextureCache& textures)
    : _gl(gl), _textures(textures), _lit(gl), _shadow(gl), _shaft(MakeShaft()) {}

// Deletes GL objects, so the GL context has to be current here. The names outside the mesh map are
// still 0 if Init failed or was not called, hence the checks.
SceneRenderer::~SceneRenderer() {
    for (auto& [mesh, g] : _meshes) {
        _gl.DeleteVertexArrays(1, &g.vao);
        _gl.DeleteBuffers(1, &g.vbo);
        _gl.DeleteBuffers(1, &g.ibo);
    }
    if (_quadVao) _gl.DeleteVertexArrays(1, &_quadVao);
    for (GLuint b : {_instanceBuffer, _shadowBuffer, _quadVbo})
        if (b) _gl.DeleteBuffers(1, &b);
}

// The programs are built first, so a failure returns with the reason in error before a buffer or
// vertex array has been made.
bool SceneRenderer::Init(std::string& error) {
    if (!_lit.Build(Shaders::kLitVertex, Shaders::kLitFragment, error)) return false;
    if (!_shadow.Build(Shaders::kShadowVertex, Shaders::kShadowFragment, error)) return false;
    // Filled by position: the order must match the members of LitUniforms, which all have the same
    // type, so a swap would compile unnoticed.
    _u = {_lit.Uniform("uViewProjection"), _lit.Uniform("uTexture"),  _lit.Uniform("uUseTexture"),
          _lit.Uniform("uUnlit"),          _lit.Uniform("uSpecular"), _lit.Uniform("uLightDirection"),
          _lit.Uniform("uLightColor"),     _lit.Uniform("uAmbient"),  _lit.Uniform("uCameraPosition")};
    _shadowViewProjection = _shadow.Uniform("uViewProjection");
    _shadowColor = _shadow.Uniform("uShadowColor");

    _gl.GenBuffers(1, &_instanceBuffer);
    _gl.GenBuffers(1, &_shadowBuffer);
    // Two triangles that cover the square from -1 to 1, six corners without an index buffer.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    _gl.GenVertexArrays(1, &_quadVao);
    _gl.GenBuffers(1, &_quadVbo);
    _gl.BindVertexArray(_quadVao);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    _gl.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    _gl.EnableVertexAttribArray(0);
    _gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
    // The divisor of 1 advances these attributes once per shadow instead of once per corner. Their
    // pointers are set in DrawShadows, where the shadow buffer is bound.
    for (GLuint a : {4u, 5u}) {
        _gl.EnableVertexAttribArray(a);
        _gl.VertexAttribDivisor(a, 1);
    }
    _gl.BindVertexArray(0);
    return true;
}

// The cache key is the mesh's address. A mesh must therefore stay where it is while the renderer
// uses it, and edits made after its first draw do not reach the GPU. The returned reference
// survives later insertions, as unordered_map does not move its elements.
SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const Engine::Mesh& mesh) {
    auto it = _meshes.find(&mesh);
    if (it != _meshes.end()) return it->second;
    GpuMesh g;
    std::vector<GpuVertex> verts;
    verts.reserve(mesh.vertices.size());
    for (auto& v : mesh.vertices)
        verts.push_back({{v.position.x, v.position.y, v.position.z},
                         {v.normal.x, v.normal.y, v.normal.z},
                         {v.uv.x, v.uv.y},
                         {v.color.x, v.color.y, v.color.z, v.color.w}});
    std::vector<uint32_t> indices;
    // All submeshes share one index buffer and are remembered as ranges of it: submeshes of 36 and
    // 12 indices become (0, 36) and (36, 12).
    for (auto& s : mesh.submeshes) {
        g.submeshes.emplace_back(static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(s.size()));
        indices.insert(indices.end(), s.begin(), s.end());
    }
    _gl.GenVertexArrays(1, &g.vao);
    _gl.GenBuffers(1, &g.vbo);
    _gl.GenBuffers(1, &g.ibo);
    _gl.BindVertexArray(g.vao);
    _gl.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)), verts.data(),
                   GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be made while g.vao is bound;
    // DrawInstances then gets the indices by binding the vertex array alone.
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                   indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(GpuVertex);
    const GLint sizes[] = {3, 3, 2, 4};
    const size_t offsets[] = {offsetof(GpuVertex, position), offsetof(GpuVertex, normal),
                              offsetof(GpuVertex, uv), offsetof(GpuVertex, color)};
    for (GLuint a = 0; a < 4; ++a) {
        _gl.EnableVertexAttribArray(a);
        _gl.VertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, Offset(offsets[a]));
    }
    // Only enabled here, and stepped once per instance. DrawInstances sets the pointers, because
    // they change with the first instance of each draw.
    for (GLuint a = kInstanceAttrib; a < kInstanceAttrib + 6; ++a) {
        _gl.EnableVertexAttribArray(a);
        _gl.VertexAttribDivisor(a, 1);
    }
    _gl.BindVertexArray(0);
    return _meshes.emplace(&mesh, std::move(g)).first->second;
}

// ===================================================================================================
// [SECTION] drawing
// ===================================================================================================

void SceneRenderer::Clear(const FramePlan& plan) {
    const glm::ivec4& vp = plan.viewport;
    _gl.Viewport(vp.x, vp.y, vp.z, vp.w);
    // The viewport does not limit glClear but the scissor box does, so this keeps the clear inside
    // this camera's rectangle.
    _gl.Enable(GL_SCISSOR_TEST);
    _gl.Scissor(vp.x, vp.y, vp.z, vp.w);
    // glClear obeys the write masks. MarkOpenings leaves the stencil mask at 0, so without this
    // reset the old marks would survive into the next plan.
    _gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _gl.DepthMask(GL_TRUE);
    _gl.StencilMask(0xFF);
    // The stencil is cleared whatever the flags say, since the marks belong to one plan only.
    // Depth goes unless the flags are Nothing, and colour only for SolidColor and Skybox.
    GLbitfield bits = GL_STENCIL_BUFFER_BIT;
    using Engine::CameraClearFlags;
    if (plan.clearFlags != CameraClearFlags::Nothing) bits |= GL_DEPTH_BUFFER_BIT;
    if (plan.clearFlags == CameraClearFlags::SolidColor || plan.clearFlags == CameraClearFlags::Skybox) {
        const Engine::Color& c = plan.background;
        _gl.ClearColor(c.r, c.g, c.b, 1);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    _gl.ClearStencil(0);
    _gl.Clear(bits);
    _gl.Disable(GL_SCISSOR_TEST);
}

// Lays out the instance buffer as plan instances, then discs, then shafts. With 100 plan instances
// and 2 openings, _extraFirst is 100, the discs are 100 and 101 and the shafts 102 and 103.
// MarkOpenings and DrawShafts count on this order.
void SceneRenderer::Upload(const FramePlan& plan) {
    _extra.clear();
    for (auto& o : plan.openings) {  // the discs that mark the openings
        // The disc is scaled by the diameter, the shaft further down by the radius, because the
        // shaft mesh already has radius 1.
        const glm::mat4 m =
            glm::scale(glm::translate(glm::mat4(1.f), o.center), glm::vec3(o.radius * 2, 1, o.radius * 2));
        _extra.push_back({m, glm::vec4(1.f), {1, 1, 0, 0}});
    }
    for (auto& o : plan.openings) {  // the shafts under them
        // The shaft mesh ends at y = -1, so scaling y by the depth puts its floor that far below
        // the opening's centre.
        const glm::mat4 m =
            glm::scale(glm::translate(glm::mat4(1.f), o.center), glm::vec3(o.radius, o.depth, o.radius));
        _extra.push_back({m, {o.interior.r, o.interior.g, o.interior.b, 1}, {1, 1, 0, 0}});
    }
    _extraFirst = static_cast<uint32_t>(plan.instances.size());
    const size_t bytes = (plan.instances.size() + _extra.size()) * sizeof(InstanceData);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Orphaning the old storage lets the driver keep drawing from it while this frame's data goes in.
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(bytes, 1)), nullptr,
                   GL_STREAM_DRAW);
    if (!plan.instances.empty())
        _gl.BufferSubData(GL_ARRAY_BUFFER, 0,
                          static_cast<GLsizeiptr>(plan.instances.size() * sizeof(InstanceData)),
                          plan.instances.data());
    if (!_extra.empty())
        _gl.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(_extraFirst * sizeof(InstanceData)),
                          static_cast<GLsizeiptr>(_extra.size() * sizeof(InstanceData)), _extra.data());
}

// Makes the lit program current and sets the uniforms shared by a whole plan. Draw calls it a
// second time because DrawShadows may have switched programs. Texture unit 0 stays active for the
// binds in DrawBatches.
void SceneRenderer::UseLit(const FramePlan& plan) {
    _lit.Use();
    const glm::mat4 vp = plan.projection * plan.view;
    _gl.UniformMatrix4fv(_u.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    _gl.Uniform1i(_u.texture, 0);
    _gl.Uniform3f(_u.lightDirection, plan.lightDirection.x, plan.lightDirection.y, plan.lightDirection.z);
    _gl.Uniform3f(_u.lightColor, plan.lightColor.r, plan.lightColor.g, plan.lightColor.b);
    _gl.Uniform3f(_u.ambient, plan.ambient.r, plan.ambient.g, plan.ambient.b);
    _gl.Uniform3f(_u.cameraPosition, plan.cameraPosition.x, plan.cameraPosition.y, plan.cameraPosition.z);
    _gl.Uniform1i(_u.useTexture, 0);
    _gl.Uniform1i(_u.unlit, 0);
    _gl.Uniform1f(_u.specular, 0);
    _gl.ActiveTexture(GL_TEXTURE0);
}

// Draws count instances starting at first in the instance buffer, with whatever program and
// uniforms are current. A submesh index out of range or a count of 0 draws nothing and leaves the
// stats alone.
void SceneRenderer::DrawInstances(const Engine::Mesh& mesh, int submesh, uint32_t first, uint32_t count,
                                  RenderStats& stats) {
    GpuMesh& g = MeshFor(mesh);
    if (submesh < 0 || submesh >= static_cast<int>(g.submeshes.size()) || count == 0) return;
    _gl.BindVertexArray(g.vao);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // The start is chosen by shifting the attribute pointers: first = 100 gives a base of 9600
    // bytes. The pointers capture the buffer bound at the time of the call, so _instanceBuffer
    // must be bound before them.
    const size_t base = static_cast<size_t>(first) * sizeof(InstanceData);
    // A matrix takes four attributes, one for each column of 16 bytes.
    for (GLuint c = 0; c < 4; ++c)
        _gl.VertexAttribPointer(kInstanceAttrib + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                Offset(base + c * sizeof(glm::vec4)));
    _gl.VertexAttribPointer(kInstanceAttrib + 4, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                            Offset(base + offsetof(InstanceData, color)));
    _gl.VertexAttribPointer(kInstanceAttrib + 5, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                            Offset(base + offsetof(InstanceData, textureST)));
    const auto [firstIndex, indexCount] = g.submeshes[submesh];
    _gl.DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                              Offset(firstIndex * sizeof(uint32_t)), static_cast<GLsizei>(count));
    ++stats.drawCalls;
    // 36 indices drawn for 10 instances count as 36 / 3 * 10 = 120 triangles.
    stats.triangles += static_cast<int>(indexCount / 3 * count);
}

// Draws the batches of one pass in the order the plan lists them. The lit program must be current.
void SceneRenderer::DrawBatches(const FramePlan& plan, DrawPass pass, RenderStats& stats) {
    for (const Batch& b : plan.batches) {
        if (b.key.pass != pass) continue;
        // A texture index outside the plan's list, such as a negative one, means the batch is
        // drawn without a texture.
        const bool textured = b.key.texture >= 0 && b.key.texture < static_cast<int>(plan.textures.size());
        _gl.Uniform1i(_u.useTexture, textured ? 1 : 0);
        if (textured) _gl.BindTexture(GL_TEXTURE_2D, _textures.Get(plan.textures[b.key.texture]).id);
        _gl.Uniform1i(_u.unlit, b.key.unlit ? 1 : 0);
        _gl.Uniform1f(_u.specular, b.key.specular);
        DrawInstances(*b.key.mesh, b.key.submesh, b.first, b.count, stats);
        ++stats.batches;
        stats.instances += static_cast<int>(b.count);
    }
    // Leaves the neutral values behind for DrawShafts, which sets neither of these. Specular keeps
    // the last batch's value, which is why DrawShafts resets it.
    _gl.Uniform1i(_u.useTexture, 0);
    _gl.Uniform1i(_u.unlit, 0);
}

// Runs before the ground and leaves the stencil test on, so that the caller only has to change the
// comparison.
void SceneRenderer::MarkOpenings(const FramePlan& plan, RenderStats& stats) {
    // Stencil 1 where an opening is; nothing else is written.
    _gl.Enable(GL_STENCIL_TEST);
    _gl.StencilMask(0xFF);
    _gl.StencilFunc(GL_ALWAYS, 1, 0xFF);
    // With the depth test off each disc pixel counts as passing, so the third operation applies
    // and writes the reference value 1.
    _gl.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    _gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    _gl.DepthMask(GL_FALSE);
    _gl.Disable(GL_DEPTH_TEST);
    _gl.Disable(GL_CULL_FACE);
    DrawInstances(Engine::PrimitiveMesh::Get(Engine::PrimitiveType::Disc), 0, _extraFirst,
                  static_cast<uint32_t>(plan.openings.size()), stats);
    _gl.Enable(GL_CULL_FACE);
    _gl.Enable(GL_DEPTH_TEST);
    _gl.DepthMask(GL_TRUE);
    _gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _gl.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // From here on the marks can be tested but not changed, until Clear opens the mask again.
    _gl.StencilMask(0);
}

// Draws only where the marks are, so the opening's outline cuts off whatever part of a shaft would
// show beyond it.
void SceneRenderer::DrawShafts(const FramePlan& plan, RenderStats& stats) {
    _gl.StencilFunc(GL_EQUAL, 1, 0xFF);
    _gl.Uniform1f(_u.specular, 0);
    const auto n = static_cast<uint32_t>(plan.openings.size());
    DrawInstances(_shaft, 0, _extraFirst + n, n, stats);  // walls and floor in one submesh
}

void SceneRenderer::DrawShadows(const FramePlan& plan, RenderStats& stats) {
    if (plan.shadows.empty()) return;
    std::vector<ShadowInstance> data;
    data.reserve(plan.shadows.size());
    // The small lift, together with the polygon offset further down, keeps a shadow from
    // flickering against ground at the same height.
    for (auto& s : plan.shadows)
        data.push_back({{s.center.x, s.center.y + 0.002f, s.center.z, s.radius}, {s.alpha, 0, 0, 0}});
    _gl.BindBuffer(GL_ARRAY_BUFFER, _shadowBuffer);
    _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(ShadowInstance)),
                   data.data(), GL_STREAM_DRAW);
    _shadow.Use();
    const glm::mat4 vp = plan.projection * plan.view;
    _gl.UniformMatrix4fv(_shadowViewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    _gl.Uniform3f(_shadowColor, plan.shadowColor.r, plan.shadowColor.g, plan.shadowColor.b);
    _gl.BindVertexArray(_quadVao);
    _gl.VertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(ShadowInstance), Offset(0));
    _gl.VertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(ShadowInstance), Offset(sizeof(glm::vec4)));
    _gl.Enable(GL_BLEND);
    // Colour is blended by the shadow's alpha, while the factors zero and one leave the alpha
    // already in the target unchanged.
    _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Shadows test depth without writing it, so overlapping ones do not cut each other out and
    // later objects are not hidden by them.
    _gl.DepthMask(GL_FALSE);
    _gl.Disable(GL_CULL_FACE);
    _gl.Enable(GL_POLYGON_OFFSET_FILL);
    _gl.PolygonOffset(-1, -1);
    _gl.DrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(data.size()));
    ++stats.drawCalls;
    _gl.Disable(GL_POLYGON_OFFSET_FILL);
    _gl.Enable(GL_CULL_FACE);
    _gl.DepthMask(GL_TRUE);
    _gl.Disable(GL_BLEND);
}

// Counters in stats are added to and not reset here, so several plans can share one RenderStats.
void SceneRenderer::Draw(const FramePlan& plan, RenderStats& stats) {
    Clear(plan);
    Upload(plan);
    _gl.Enable(GL_DEPTH_TEST);
    _gl.DepthFunc(GL_LEQUAL);  // a material over the last submesh draws at exactly its depth
    _gl.Enable(GL_CULL_FACE);
    _gl.CullFace(GL_BACK);
    // Meshes wind outwards by the right-hand rule while the world is left-handed, so front faces reach
    // the screen clockwise.
    _gl.FrontFace(GL_CW);
    _gl.Disable(GL_BLEND);
    UseLit(plan);

    const bool openings = !plan.openings.empty();
    if (openings) {
        MarkOpenings(plan, stats);
        // Ground skips the marked pixels, leaving them free for the shafts.
        _gl.StencilFunc(GL_NOTEQUAL, 1, 0xFF);
    }
    DrawBatches(plan, DrawPass::Ground, stats);
    if (openings) DrawShafts(plan, stats);
    if (openings) _gl.Disable(GL_STENCIL_TEST);
    DrawBatches(plan, DrawPass::UncutGround, stats);  // in front of the shafts where they run under it
    if (openings) {
        _gl.Enable(GL_STENCIL_TEST);
        _gl.StencilFunc(GL_NOTEQUAL, 1, 0xFF);  // shadows lie on the ground only
    }
    DrawShadows(plan, stats);
    _gl.Disable(GL_STENCIL_TEST);

    // The stencil test is off by now, so objects standing in or over an opening are drawn whole.
    UseLit(plan);
    DrawBatches(plan, DrawPass::Opaque, stats);
    _gl.Enable(GL_BLEND);
    // The separate alpha factors keep an opaque target opaque: source alpha 0.5 over 1 gives 0.5 +
    // 1 * 0.5 = 1.
    _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones, but do not write depth and so cannot block
    // a blended batch drawn after them.
    _gl.DepthMask(GL_FALSE);
    DrawBatches(plan, DrawPass::Transparent, stats);
    _gl.DepthMask(GL_TRUE);
    _gl.Disable(GL_BLEND);
    _gl.BindVertexArray(0);
    stats.culled += plan.culled;
}

}  // namespace Render
