#pragma once
// Builds the FramePlan of a camera from the world's enabled renderers, lights and ground openings.
// Keeps its buffers between frames so a steady scene allocates nothing.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/FramePlan.h"

namespace Engine {
class Material;
}

namespace Render {

class FramePlanner {
public:
    // `viewport` in pixels; the camera's own rect is applied by the caller.
    void Build(const Engine::Camera& camera, const Engine::RenderRegistry& registry,
               const glm::ivec4& viewport, FramePlan& out);

private:
    struct KeyHash {
        size_t operator()(const BatchKey& k) const;
    };
    struct Pending {
        BatchKey key;
        std::vector<InstanceData> instances;
        std::vector<float> depths;  // view distance, for sorting transparent instances
    };
    struct TextureEntry {
        std::string path;
        int id;
    };
    uint32_t Slot(const BatchKey& key);
    int TextureId(const Engine::Material& m, FramePlan& out);
    void Flatten(FramePlan& out);

    std::unordered_map<BatchKey, uint32_t, KeyHash> _index;
    std::vector<Pending> _pending;
    // Texture ids by material, checked against the material's current path on every use.
    std::unordered_map<const Engine::Material*, TextureEntry> _textureOf;
    std::unordered_map<std::string, int> _textureIds;
};

}  // namespace Render
