#pragma once
// Which of the 32 layers meet which: a symmetric matrix, all pairs meeting unless told otherwise. It
// filters contacts and trigger events alike.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class CollisionMatrix {
public:
    bool Collides(int a, int b) const;
    void Set(int a, int b, bool collide);
    // The layers that layer `layer` meets, one bit per layer.
    uint32_t MaskOf(int layer) const;

    // Reads the "collisionMatrix" member of the physics settings:
    //   { "ignore": [ ["Default", "Below"], [9, 4] ] }
    // Layers by name (through LayerMask) or number. A pair that names an unknown layer is left out
    // and told in `errors`; the rest still applies.
    void Read(const nlohmann::ordered_json& json, std::vector<std::string>& errors);

private:
    uint32_t _masks[32] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
                           ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
};

}  // namespace Engine
