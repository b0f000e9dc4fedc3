#pragma once
// Draws a camera's FramePlan with OpenGL: the ground openings into the stencil buffer, the ground
// around them, the shafts inside them, the round shadows, then the opaque and the blended batches,
// each batch one instanced draw.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/render/Mesh.h"
#include "platform/render/FramePlan.h"
#include "platform/render/GlApi.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShaderProgram.h"

namespace Render {

class TextureCache;

class SceneRenderer {
public:
    SceneRenderer(const GlApi& gl, TextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders; false with the reason.
    bool Init(std::string& error);
    void Draw(const FramePlan& plan, RenderStats& stats);

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::vector<std::pair<uint32_t, uint32_t>> submeshes;  // first index, index count
    };
    struct LitUniforms {
        GLint viewProjection, texture, useTexture, unlit, specular, lightDirection, lightColor, ambient,
            cameraPosition;
    };

    GpuMesh& MeshFor(const Engine::Mesh& mesh);
    void Clear(const FramePlan& plan);
    void Upload(const FramePlan& plan);
    void UseLit(const FramePlan& plan);
    void DrawInstances(const Engine::Mesh& mesh, int submesh, uint32_t first, uint32_t count,
                       RenderStats& stats);
    void DrawBatches(const FramePlan& plan, DrawPass pass, RenderStats& stats);
    void MarkOpenings(const FramePlan& plan, RenderStats& stats);
    void DrawShafts(const FramePlan& plan, RenderStats& stats);
    void DrawShadows(const FramePlan& plan, RenderStats& stats);

    const GlApi& _gl;
    TextureCache& _textures;
    ShaderProgram _lit, _shadow;
    LitUniforms _u{};
    GLint _shadowViewProjection = -1, _shadowColor = -1;
    GLuint _instanceBuffer = 0, _shadowBuffer = 0, _quadVao = 0, _quadVbo = 0;
    Engine::Mesh _shaft;  // open cylinder of radius 1 from y = 0 down to y = -1, walls facing in
    std::unordered_map<const Engine::Mesh*, GpuMesh> _meshes;
    std::vector<InstanceData> _extra;  // opening discs, then shafts, after the plan's instances
    uint32_t _extraFirst = 0;
};

}  // namespace Render
