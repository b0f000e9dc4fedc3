#pragma once
// The engine's generic meshes, registered in the MeshLibrary under their names ("mesh": "Cube"). Sizes
// are in metres, centred on the origin unless told otherwise:
//   Cube 1 x 1 x 1; Sphere and Pearl diameter 1; Cylinder and Capsule diameter 1, height 2;
//   Cone diameter 1, height 1; Plane 1 x 1 on x and z facing up; Quad 1 x 1 on x and y facing -z;
//   Disc diameter 1 facing up; Ring a rim of outer diameter 1 and width 0.06 standing on y = 0.
#include <optional>
#include <string_view>

#include "platform/engine/render/Mesh.h"

namespace Engine {

enum class PrimitiveType { Cube, Sphere, Cylinder, Cone, Capsule, Disc, Ring, Quad, Plane, Count };

class PrimitiveMesh {
public:
    static const Mesh& Get(PrimitiveType type);
    static std::string_view Name(PrimitiveType type);
    static std::optional<PrimitiveType> FromName(std::string_view name);
};

}  // namespace Engine
