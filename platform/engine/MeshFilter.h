#pragma once
// Which built-in mesh an object shows: { "type": "MeshFilter", "fields": { "mesh": "Coin" } }.
#include "platform/engine/Component.h"
#include "platform/engine/PrimitiveMesh.h"

namespace Engine {

class MeshFilter : public Component {
public:
    PrimitiveType mesh = PrimitiveType::Cube;  // "mesh", by name (see PrimitiveMesh.h)

    const Mesh& sharedMesh() const { return PrimitiveMesh::Get(mesh); }
};

}  // namespace Engine
