/*
 * Measures templates and keeps them as sorted lists of collection kinds and scenery names. Load
 * parses each collection file and passes it to Add, which runs AddKind and turns JSON exceptions
 * into an error text. AddKind reads the balance values from the root's components, then walks the
 * object tree, turning colliders into points whose extremes give footprint and height. Find
 * returns pointers into the list of kinds, which a later Add may move or reorder, so the catalog
 * must be filled before pointers are kept.
 */
#include "tools/levelauthor/KindCatalog.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <glm/glm.hpp>

namespace Tools {

using Json = nlohmann::ordered_json;

namespace {

// Where an object of the template sits relative to the template's root: position and scale only.
struct Place {
    glm::vec3 offset{0.f};
    glm::vec3 scale{1.f};
    glm::vec3 Apply(const glm::vec3& p) const { return offset + scale * p; }
};

// [x, y, z], or a number for all three (a uniform scale).
glm::vec3 VecOf(const Json& j, glm::vec3 fallback) {
    // Other shapes of value give the fallback, but three elements that are not numbers throw,
    // which Add reports.
    if (j.is_number()) return glm::vec3(j.get<float>());
    if (j.is_array() && j.size() == 3) return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return fallback;
}

glm::vec3 Vec(const Json& node, const char* key, glm::vec3 fallback) {
    auto it = node.find(key);
    return it == node.end() ? fallback : VecOf(*it, fallback);
}

// Corner points standing for one collider, in the template root's units. Spheres are widened to
// their extremes along the axes, which is what their footprint and height need.
std::vector<glm::vec3> ColliderPoints(const Json& comp, const Place& at) {
    // A component that is not one of the collider types below yields no points, so callers can
    // pass every component through here.
    const std::string type = comp.value("type", "");
    const Json fields = comp.value("fields", Json::object());
    const glm::vec3 c = Vec(fields, "center", glm::vec3(0.f));
    std::vector<glm::vec3> local;
    auto box = [&](glm::vec3 half) {
        for (float x : {-1.f, 1.f})
            for (float y : {-1.f, 1.f})
                for (float z : {-1.f, 1.f}) local.push_back(c + half * glm::vec3(x, y, z));
    };
    if (type == "BoxCollider") {
        box(Vec(fields, "size", glm::vec3(1.f)) * 0.5f);
    } else if (type == "SphereCollider" || type == "CapsuleCollider") {
        const float r = fields.value("radius", 0.5f);
        // A capsule's height includes its round ends, so half of it is never less than the radius:
        // radius 0.5 with height 2 gives 1, with height 0.6 gives 0.5.
        const float h = type == "CapsuleCollider" ? std::max(fields.value("height", 2.f) * 0.5f, r) : r;
        // Indexes the axis, 0 for x, 1 for y, 2 for z; upright by default. For a sphere h equals
        // r, so the axis makes no difference.
        const int axis = fields.value("direction", 1);
        glm::vec3 half(r);
        half[axis] = h;
        // A ball's farthest ground point from its centre is its radius in every direction.
        for (int k = 0; k < 16; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / 16;
            local.push_back(c + glm::vec3(half.x * std::cos(a), 0, half.z * std::sin(a)));
        }
        local.push_back(c + glm::vec3(0, half.y, 0));
        local.push_back(c - glm::vec3(0, half.y, 0));
    } else if (type == "MeshCollider") {
        // Listed points are taken as they are; a missing or empty list falls back to the
        // primitive's box.
        if (auto p = fields.find("points"); p != fields.end() && p->is_array() && !p->empty()) {
            for (const Json& q : *p) local.push_back(VecOf(q, glm::vec3(0.f)));
        } else {
            // The named primitives: a unit cube, ball or upright cylinder and capsule of height 2.
            const std::string mesh = fields.value("mesh", "Cube");
            box(mesh == "Cylinder" || mesh == "Capsule" ? glm::vec3(0.5f, 1, 0.5f) : glm::vec3(0.5f));
        }
    }
    std::vector<glm::vec3> out;
    for (const glm::vec3& p : local) out.push_back(at.Apply(p));
    return out;
}

// The place is passed by value, so each child gets its parent's and siblings do not affect each
// other.
void CollectPoints(const Json& node, Place at, std::vector<glm::vec3>& out) {
    // The position is in the parent's units, so it must be applied before the node's own scale is
    // multiplied in. Parent offset 1 and scale 2 with child position 3 and scale 0.5 give offset 7
    // and scale 1.
    at.offset = at.Apply(Vec(node, "position", glm::vec3(0.f)));
    at.scale *= Vec(node, "scale", glm::vec3(1.f));
    for (const Json& comp : node.value("components", Json::array())) {
        auto points = ColliderPoints(comp, at);
        out.insert(out.end(), points.begin(), points.end());
    }
    for (const Json& child : node.value("children", Json::array())) CollectPoints(child, at, out);
}

// A file that cannot be opened gives an empty string, which Load then reports as not valid JSON.
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

// A field of the wrong JSON type throws somewhere inside AddKind. The list is changed only at its
// end, so a template that fails this way leaves no half-filled kind behind.
bool KindCatalog::Add(const std::string& name, const Json& prefab, std::string& error) {
    try {
        return AddKind(name, prefab, error);
    } catch (const nlohmann::json::exception& e) {
        error = name + ": " + e.what();
        return false;
    }
}

bool KindCatalog::AddKind(const std::string& name, const Json& prefab, std::string& error) {
    const Json* root = nullptr;
    if (auto objects = prefab.find("objects");
        objects != prefab.end() && objects->is_array() && objects->size() == 1)
        root = &(*objects)[0];
    if (!root || !root->is_object()) {
        error = name + ": a template has exactly one root object";
        return false;
    }
    CollectionKind kind;
    kind.name = name;
    for (const Json& comp : root->value("components", Json::array())) {
        const std::string type = comp.value("type", "");
        // Should a root carry several such components, the last one's values stay.
        if (!type.starts_with("Collection")) continue;
        const Json fields = comp.value("fields", Json::object());
        kind.type = type;
        // The defaults a Collection starts from when the template leaves a field out.
        const Json worth = fields.value("_worth", Json("1"));
        // Text is kept as written and a number becomes its decimal text, so 25 and "25" both give
        // 25 and large worths can be written as strings.
        kind.worth = worth.is_string() ? worth.get<std::string>() : worth.dump();
        kind.weight = fields.value("_weight", 1);
        kind.upgrade = fields.value("_upgradeType", "None");
    }
    if (kind.type.empty()) return true;  // not a collection (the next item lives here too)
    std::vector<glm::vec3> points;
    Place origin;
    // Only the root's scale is taken, not its position: sizes are measured from the template's own
    // origin. That is why the root's components are handled here and not by CollectPoints, which
    // would add the position.
    origin.scale = Vec(*root, "scale", glm::vec3(1.f));
    for (const Json& comp : root->value("components", Json::array())) {
        auto p = ColliderPoints(comp, origin);
        points.insert(points.end(), p.begin(), p.end());
    }
    for (const Json& child : root->value("children", Json::array())) CollectPoints(child, origin, points);
    if (points.empty()) {
        error = name + ": a collection needs colliders";
        return false;
    }
    for (const glm::vec3& p : points) {
        // A point at (0.3, 1, 0.4) reaches 0.5 m out on the ground and 1 m up. Both values start
        // at 0, so points below the ground never make the height negative.
        kind.footprint = std::max(kind.footprint, std::sqrt(p.x * p.x + p.z * p.z));
        kind.height = std::max(kind.height, p.y);
    }
    _kinds.push_back(kind);
    // Sorted after each addition, with the name breaking ties, because a directory is listed in no
    // particular order.
    std::sort(_kinds.begin(), _kinds.end(), [](const CollectionKind& a, const CollectionKind& b) {
        return a.footprint != b.footprint ? a.footprint < b.footprint : a.name < b.name;
    });
    return true;
}

bool KindCatalog::Load(const std::filesystem::path& assetRoot, std::string& error) {
    const auto folder = assetRoot / "GameMain/Entities/Collections";
    std::error_code ec;
    // With a folder that cannot be opened the loop does not run at all and ec holds the reason,
    // which is checked after it.
    for (auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".prefab") continue;
        const Json prefab = Json::parse(Read(entry.path()), nullptr, false);
        if (prefab.is_discarded()) {
            error = entry.path().string() + ": not valid JSON";
            return false;
        }
        if (!Add(entry.path().stem().string(), prefab, error)) return false;
    }
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return false;
    }
    // ec is deliberately not checked after this loop, so a missing folder just leaves the list
    // empty.
    for (auto& entry : std::filesystem::directory_iterator(assetRoot / "GameMain/Entities/Scenery", ec))
        if (entry.path().extension() == ".prefab") AddScenery(entry.path().stem().string());
    return true;  // a game without scenery is a game
}

void KindCatalog::AddScenery(const std::string& name) {
    // Inserting at the upper bound keeps the names sorted without a sort; a repeated name is
    // stored again, after its equal.
    _scenery.insert(std::upper_bound(_scenery.begin(), _scenery.end(), name), name);
}

// Null when no kind has that name.
const CollectionKind* KindCatalog::Find(const std::string& name) const {
    for (const CollectionKind& k : _kinds)
        if (k.name == name) return &k;
    return nullptr;
}

}  // namespace Tools
