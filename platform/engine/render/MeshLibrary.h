#pragma once
// The meshes that assets name ("mesh": "Cube"), by name. The engine registers its generic primitives
// (see PrimitiveMesh.h); a game registers its own shapes the same way, from a static initialiser, so
// that its assets can name them. A mesh is built on first use and shared; its geometry never changes.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render/Mesh.h"

namespace Engine {

class MeshLibrary {
public:
    using Builder = std::function<Mesh()>;

    // False (and nothing changes) when the name is taken. Names are case-sensitive, as in assets.
    static bool Register(std::string name, Builder build);
    // Null for a name nobody registered.
    static const Mesh* Find(std::string_view name);
    // Every registered name, in the order of registration.
    static std::vector<std::string> Names();
};

}  // namespace Engine
