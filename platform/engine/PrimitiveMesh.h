#pragma once
// The built-in meshes that assets name ("mesh": "Coin"). Sizes are in metres, centred on the origin
// unless told otherwise:
//   Cube 1 x 1 x 1; Sphere and Pearl diameter 1; Cylinder and Capsule diameter 1, height 2;
//   Cone diameter 1, height 1; Plane 1 x 1 on x and z facing up; Quad 1 x 1 on x and y facing -z;
//   Disc diameter 1 facing up; Ring a rim of outer diameter 1 and width 0.06 standing on y = 0;
//   Coin diameter 1, 0.1 thick, flat on x and z; Ingot 1 x 0.3 x 0.5; Gem a cut stone of diameter 1,
//   table up; Crystal a cluster of three shards about 1 high; BanknoteBundle 0.9 x 0.18 x 0.42 with a
//   paper band as its second submesh; Arrow 1 long on z, pointing +z, 0.1 thick, lying on y = 0.
#include <optional>
#include <string_view>

#include "platform/engine/Mesh.h"

namespace Engine {

enum class PrimitiveType {
    Cube,
    Sphere,
    Cylinder,
    Cone,
    Capsule,
    Disc,
    Ring,
    Quad,
    Plane,
    Coin,
    Ingot,
    Gem,
    Pearl,
    Crystal,
    BanknoteBundle,
    Arrow,
    Count
};

class PrimitiveMesh {
public:
    // Built on first use and shared; the geometry never changes.
    static const Mesh& Get(PrimitiveType type);
    static std::string_view Name(PrimitiveType type);
    static std::optional<PrimitiveType> FromName(std::string_view name);
};

}  // namespace Engine
