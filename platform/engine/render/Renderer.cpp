/*
 * Registers the asset fields common to renderers, stores the property blocks, and lists the
 * renderer in the current world's RenderRegistry while it is enabled. A block set for one material
 * index replaces the block for every material as a whole; the two are not merged. The mesh comes
 * from the derived class through mesh().
 */
#include "platform/engine/render/Renderer.h"

#include "platform/engine/World.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/RenderRegistry.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
const auto kRenderer = RegisterComponent<Renderer>("Renderer")
                           .Field("materials", &Renderer::materials)
                           .Field("castShadows", &Renderer::castShadows)
                           .Field("ground", &Renderer::ground)
                           .Field("cutByOpenings", &Renderer::cutByOpenings);
}  // namespace

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    _allBlock.reset();
    if (!block.isEmpty()) _allBlock = block;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    if (materialIndex < 0) return;
    // Grows to reach the index: setting index 2 on an empty list makes three entries, of which 0
    // and 1 hold no block and still use the general one.
    if (static_cast<int>(_blocks.size()) <= materialIndex) _blocks.resize(materialIndex + 1);
    _blocks[materialIndex].reset();
    if (!block.isEmpty()) _blocks[materialIndex] = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
    out = _allBlock ? *_allBlock : MaterialPropertyBlock{};
}

// Reports the index's own block only: when just the block for every material is set, `out` is
// cleared. FindPropertyBlock is the one that falls back.
void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const {
    const bool own =
        materialIndex >= 0 && materialIndex < static_cast<int>(_blocks.size()) && _blocks[materialIndex];
    out = own ? *_blocks[materialIndex] : MaterialPropertyBlock{};
}

// The pointer leads into this renderer's own storage. A later SetPropertyBlock may destroy or move
// the block, so it must not be kept across one.
const MaterialPropertyBlock* Renderer::FindPropertyBlock(int materialIndex) const {
    if (materialIndex >= 0 && materialIndex < static_cast<int>(_blocks.size()) && _blocks[materialIndex])
        return &*_blocks[materialIndex];
    return _allBlock ? &*_allBlock : nullptr;
}

Bounds Renderer::bounds() const {
    const Mesh* m = mesh();
    // Without a mesh, a default Bounds goes through the same transform.
    const Bounds local = m ? m->bounds : Bounds{};
    return local.Transformed(transform().localToWorldMatrix());
}

void Renderer::OnEnable() {
    World::Current().Service<RenderRegistry>().Add(*this);
}

// The current world must be the one of OnEnable: the registry of another world would not find this
// renderer and would leave it listed in the first.
void Renderer::OnDisable() {
    World::Current().Service<RenderRegistry>().Remove(*this);
}

}  // namespace Engine
