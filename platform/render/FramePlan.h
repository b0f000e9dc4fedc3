#pragma once
// What one camera draws in one frame, worked out without any OpenGL: instance data grouped into
// batches of one mesh, submesh and shading each (one instanced draw call per batch), the ground
// openings and the round shadows. The GL renderer only uploads and draws it; tests and the null
// renderer can inspect it headless.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Color.h"

namespace Engine {
class Mesh;
class RenderRegistry;
}  // namespace Engine

namespace Render {

// 96 bytes per drawn object and material, as the vertex shader reads them.
struct InstanceData {
    glm::mat4 model{1.f};
    glm::vec4 color{1.f};
    glm::vec4 textureST{1, 1, 0, 0};  // scale x, y, offset x, y
};

enum class DrawPass : uint8_t {
    Ground,       // ground surfaces, around the openings
    UncutGround,  // ground that openings do not cut, drawn over their shafts
    Opaque,       // everything else that is solid
    Transparent,  // blended, far to near
};

struct BatchKey {
    DrawPass pass = DrawPass::Opaque;
    bool overlay = false;  // a material past the mesh's last submesh, drawn over it
    const Engine::Mesh* mesh = nullptr;
    int submesh = 0;
    int texture = -1;  // into FramePlan::textures; -1: none
    bool unlit = false;
    float specular = 0;
    bool operator==(const BatchKey&) const = default;
};

struct Batch {
    BatchKey key;
    uint32_t first = 0;  // into FramePlan::instances
    uint32_t count = 0;
};

struct GroundOpening {
    glm::vec3 center{0.f};  // on the ground
    float radius = 0;
    float depth = 0;
    Engine::Color interior;
};

struct BlobShadow {
    glm::vec3 center{0.f};  // on the ground plane y = 0
    float radius = 0;
    float alpha = 0;
};

struct FramePlan {
    glm::mat4 view{1.f}, projection{1.f};
    glm::vec3 cameraPosition{0.f};
    glm::ivec4 viewport{0};  // pixels: x, y, width, height
    Engine::CameraClearFlags clearFlags = Engine::CameraClearFlags::SolidColor;
    Engine::Color background;
    glm::vec3 lightDirection{0, -1, 0};  // the way the light travels
    Engine::Color lightColor, ambient;
    float shadowStrength = 0;
    Engine::Color shadowColor;

    std::vector<InstanceData> instances;
    std::vector<Batch> batches;         // in drawing order: ground, opaque, transparent
    std::vector<std::string> textures;  // texture paths the batches name
    std::vector<GroundOpening> openings;
    std::vector<BlobShadow> shadows;
    int culled = 0;  // renderers outside the view
};

}  // namespace Render
