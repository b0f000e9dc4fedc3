#pragma once
// The base of what draws an object: its shared materials (material i draws submesh i of the mesh;
// materials beyond the last submesh draw that submesh again on top, which is how a belt gets a
// scrolling texture over its frame), per-material property blocks, and the renderer's switches.
//
//   { "type": "MeshRenderer", "fields": {
//       "materials": [ "Assets/GameMain/Materials/Frame.mat", { "texture": "Builtin/Stripes" } ],
//       "castShadows": true, "ground": false, "cutByOpenings": true } }
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/object/Component.h"
#include "platform/engine/render/Bounds.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MaterialPropertyBlock.h"

namespace Engine {

class Mesh;

class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials;  // "materials"
    bool castShadows = true;                           // a soft round shadow on the ground under the object
    // Ground surfaces are cut by the openings of GroundOpenings and receive the shadows.
    bool ground = false;
    // False for ground that no opening reaches into (the land beyond a walled area): drawn over the
    // shafts of openings that stray onto it, so it is never cut, and shadows still lie on it.
    bool cutByOpenings = true;

    // The first material, or null.
    Material* sharedMaterial() const { return materials.empty() ? nullptr : materials.front().get(); }
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials; }
    void GetSharedMaterials(std::vector<std::shared_ptr<Material>>& out) const { out = materials; }

    // Overrides for one material (by index) or, without an index, for every material of this renderer.
    // An empty block removes the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    // Copies the block in use into `out` (cleared when there is none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    void GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const;
    // The block the renderer applies to a material: its own, else the one for every material, else null.
    const MaterialPropertyBlock* FindPropertyBlock(int materialIndex) const;

    // What is drawn, or null.
    virtual const Mesh* mesh() const = 0;
    // The box around the drawn mesh in world space.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer() = default;

private:
    friend class RenderRegistry;
    int _registryIndex = -1;
    std::optional<MaterialPropertyBlock> _allBlock;
    std::vector<std::optional<MaterialPropertyBlock>> _blocks;
};

}  // namespace Engine
