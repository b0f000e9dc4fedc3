/*
 * Keeps one 32-bit row per layer, where bit b of row a says whether the two meet. Set writes both
 * rows, so a lookup needs only one of them. Read turns the settings' ignore list into cleared
 * bits, and reports bad entries without stopping.
 */
#include "platform/engine/physics/CollisionMatrix.h"

#include "platform/engine/object/LayerMask.h"

namespace Engine {

namespace {
bool Valid(int layer) {
    return layer >= 0 && layer < 32;
}

// A layer by name or number; -1 when it names nothing.
int LayerOf(const nlohmann::ordered_json& j) {
    if (j.is_number_integer()) {
        // Read as 64 bits so that a huge number fails the range check; narrowed first, 4294967297
        // would pass as layer 1.
        const auto n = j.get<int64_t>();
        return n >= 0 && n < 32 ? static_cast<int>(n) : -1;
    }
    if (j.is_string()) return LayerMask::NameToLayer(j.get<std::string>());
    return -1;
}
}  // namespace

bool CollisionMatrix::Collides(int a, int b) const {
    // A layer outside 0 to 31 meets nothing, and the shift below stays within the mask.
    if (!Valid(a) || !Valid(b)) return false;
    return (_masks[a] >> b) & 1u;
}

void CollisionMatrix::Set(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    if (collide) {
        _masks[a] |= 1u << b;
        _masks[b] |= 1u << a;
    } else {
        // Set(9, 4, false) clears bit 4 of row 9 and bit 9 of row 4.
        _masks[a] &= ~(1u << b);
        _masks[b] &= ~(1u << a);
    }
}

uint32_t CollisionMatrix::MaskOf(int layer) const {
    return Valid(layer) ? _masks[layer] : 0u;
}

void CollisionMatrix::Read(const nlohmann::ordered_json& json, std::vector<std::string>& errors) {
    if (!json.is_object()) {
        errors.push_back("collisionMatrix must be an object");
        return;
    }
    auto it = json.find("ignore");
    if (it == json.end()) return;
    if (!it->is_array()) {
        errors.push_back("collisionMatrix.ignore must be a list of layer pairs");
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& pair = (*it)[i];
        if (!pair.is_array() || pair.size() != 2) {
            errors.push_back("collisionMatrix.ignore[" + std::to_string(i) + "] must be two layers");
            continue;
        }
        const int a = LayerOf(pair[0]), b = LayerOf(pair[1]);
        if (a < 0 || b < 0) {
            errors.push_back("collisionMatrix.ignore[" + std::to_string(i) + "] names an unknown layer (" +
                             pair.dump() + ")");
            continue;
        }
        // Only clears bits, so pairs ignored before this call stay ignored.
        Set(a, b, false);
    }
}

}  // namespace Engine
