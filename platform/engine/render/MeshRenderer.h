#pragma once
// Draws the mesh of the object's MeshFilter with the renderer's materials.
#include "platform/engine/object/Object.h"
#include "platform/engine/render/Renderer.h"

namespace Engine {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    const Mesh* mesh() const override;

private:
    mutable Ref<MeshFilter> _filter;  // found on first use, again once it is gone
};

}  // namespace Engine
