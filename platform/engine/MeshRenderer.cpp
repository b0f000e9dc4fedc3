/*
 * Registers the component on top of Renderer and finds its mesh through the object's MeshFilter.
 */
#include "platform/engine/MeshRenderer.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/MeshFilter.h"

namespace Engine {

namespace {
const auto kMeshRenderer = RegisterComponent<MeshRenderer>("MeshRenderer").Base<Renderer>();
}  // namespace

const Mesh* MeshRenderer::mesh() const {
    MeshFilter* f = _filter.Get();
    // Looked up again while the cache is empty, so a later filter is found.
    if (!f) {
        f = GetComponent<MeshFilter>();
        _filter = f;
    }
    return f ? &f->sharedMesh() : nullptr;
}

}  // namespace Engine
