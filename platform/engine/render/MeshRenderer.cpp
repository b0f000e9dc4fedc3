/*
 * Tells the base Renderer which mesh to draw, taken from the MeshFilter on the same object and
 * remembered between calls.
 */
#include "platform/engine/render/MeshRenderer.h"

#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
const auto kMeshRenderer = RegisterComponent<MeshRenderer>("MeshRenderer").Base<Renderer>();
}  // namespace

const Mesh* MeshRenderer::mesh() const {
    MeshFilter* f = _filter.Get();
    if (!f) {
        f = GetComponent<MeshFilter>();
        _filter = f;
    }
    // Without a filter the result is null, and the next call searches again.
    return f ? f->mesh : nullptr;
}

}  // namespace Engine
