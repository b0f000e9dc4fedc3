#pragma once
// Which mesh an object shows, by its name in the MeshLibrary:
// { "type": "MeshFilter", "fields": { "mesh": "Cube" } }. An asset naming an unknown mesh fails to load.
#include "platform/engine/object/Component.h"
#include "platform/engine/render/PrimitiveMesh.h"

namespace Engine {

class MeshFilter : public Component {
public:
    const Mesh* mesh = &PrimitiveMesh::Get(PrimitiveType::Cube);  // never null

    const Mesh& sharedMesh() const { return *mesh; }
};

}  // namespace Engine
