/*
 * Holds the component types that static initialisers register, and the helpers that turn the JSON
 * of an asset into field values. A type is found by its name, and its fields through FindField,
 * which climbs from a type to its base. LoadContext::Resolve turns a path into an object of the
 * scene, and the Read functions check and convert numbers, rotations and colours. Each of them
 * returns false with a message in `err` when the value does not fit.
 */
#include "platform/engine/scene/ComponentRegistry.h"

#include <cmath>
#include <limits>

#include "platform/engine/io/Log.h"
#include "platform/engine/object/Transform.h"

namespace Engine {

namespace {
// byName owns the types and byType points at the same objects, so an entry erased from byName
// alone would leave a dangling pointer in byType.
struct Types {
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::map<std::type_index, ComponentType*> byType;
};
// A local static, because registrations run during static initialisation, when a global of this
// file might not be constructed yet.
Types& Reg() {
    static Types t;
    return t;
}
}  // namespace

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto it = Reg().byName.find(name);
    return it == Reg().byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) {
    auto it = Reg().byType.find(type);
    return it == Reg().byType.end() ? nullptr : it->second;
}

ComponentType& ComponentRegistry::Add(std::string name, std::type_index type,
                                      std::function<Component*(GameObject&)> add) {
    auto& r = Reg();
    if (auto it = r.byName.find(name); it != r.byName.end()) {
        // Two types under one name would make assets ambiguous; the first keeps the name.
        Log::Error("Component type name '{0}' is registered twice.", name);
        static ComponentType discarded;
        // A caller still needs a type to describe its fields in, so it gets a spare one that no
        // look-up reaches. It is wiped so that nothing from an earlier duplicate remains.
        discarded = ComponentType{};
        return discarded;
    }
    auto owned = std::make_unique<ComponentType>();
    owned->name = name;
    owned->type = type;
    owned->add = std::move(add);
    ComponentType& ref = *owned;
    // A C++ type registered under a second name is found here by its newer entry, while both names
    // stay valid in byName.
    r.byType[type] = &ref;
    // `ref` stays valid: only the ownership moves into the map, the object keeps its address.
    r.byName.emplace(std::move(name), std::move(owned));
    return ref;
}

// Sorted by name, as the map is, not in the order of registration.
std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [n, t] : Reg().byName) out.push_back(n);
    return out;
}

// A type's own fields are searched first, so they hide fields of the same name in a base.
// "materials" on a MeshRenderer is not among its own fields and is found one step up, in Renderer.
const FieldDesc* ComponentType::FindField(std::string_view field) const {
    for (const ComponentType* t = this; t;) {
        if (auto it = t->fields.find(field); it != t->fields.end()) return &it->second;
        // void stands for having no base. The base is kept as a type index and looked up only
        // here, so a derived type may be registered before its base; one that is not registered
        // ends the loop with null.
        if (t->base == typeid(void)) break;
        t = ComponentRegistry::FindByType(t->base);
    }
    return nullptr;
}

// ===================================================================================================
// [SECTION] references and values
// ===================================================================================================

GameObject* LoadContext::Resolve(std::string_view path) const {
    // The forms are tried in turn: "." is the object itself, "./x" starts below it, any other path
    // starts at the scope root if there is one, and otherwise its first part names a root of the
    // scene.
    if (path == ".") return self;
    if (path.starts_with("./")) {
        Transform* t = self ? self->transform().Find(path.substr(2)) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // A scope root is final: a path not found below it is not looked for in the scene.
    if (scopeRoot) {
        Transform* t = scopeRoot->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    if (!sceneRoots) return nullptr;
    // "Level/Belt/End" splits into "Level" and "Belt/End". Without a slash the head is the whole
    // path, and the root itself is meant.
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& root : *sceneRoots) {
        if (root->name() != head) continue;
        Transform* t = rest.empty() ? &root->transform() : root->transform().Find(rest);
        // Roots may share a name, so when the rest is not found under this one the search goes on
        // with the next.
        if (t) return &t->gameObject();
    }
    return nullptr;
}

namespace detail {

std::string Describe(const Json& j) {
    std::string s = j.dump();
    // 37 characters and three dots make 40, so that a large array or object does not swamp the
    // message.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

bool ReadNumber(const Json& j, double& out, std::string& err) {
    if (!j.is_number()) {
        err = "expected a number, got " + Describe(j);
        return false;
    }
    out = j.get<double>();
    return true;
}

bool ReadWhole(const Json& j, int64_t& out, int64_t lo, uint64_t hi, std::string& err) {
    // Decided by how the number is written: 3 passes, 3.0 is stored as a floating-point number and
    // refused.
    if (!j.is_number_integer()) {
        err = "expected a whole number, got " + Describe(j);
        return false;
    }
    // Read as what it is, so that a number past int64 is not folded into range.
    bool fits = false;
    if (j.is_number_unsigned()) {
        fits = j.get<uint64_t>() <= hi;
    } else {
        const int64_t v = j.get<int64_t>();
        // A negative v would turn into a huge number when cast, so it is compared with `lo` alone.
        // For a range of -128 to 127, -5 passes without the cast and 200 fails on it.
        fits = v >= lo && (v < 0 || static_cast<uint64_t>(v) <= hi);
    }
    if (!fits) {
        err = "the number " + Describe(j) + " is out of range (" + std::to_string(lo) + " to " +
              std::to_string(hi) + ")";
        return false;
    }
    // A value above the int64 maximum, possible when `hi` allows it, wraps: 18446744073709551615
    // is stored as -1 and comes back unchanged when cast to uint64_t.
    out = j.is_number_unsigned() ? static_cast<int64_t>(j.get<uint64_t>()) : j.get<int64_t>();
    return true;
}

bool ReadFloat(const Json& j, float& out, std::string& err) {
    double d = 0;
    if (!ReadNumber(j, d, err)) return false;
    // Compared as a double, because converting a value beyond the float range is undefined. 1e39
    // is refused.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        err = "the number " + Describe(j) + " is out of range";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool ReadFloats(const Json& j, float* out, int count, std::string& err) {
    if (!j.is_array() || static_cast<int>(j.size()) != count) {
        err = "expected " + std::to_string(count) + " numbers, got " + Describe(j);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!j[i].is_number()) {
            err = "expected " + std::to_string(count) + " numbers, got " + Describe(j);
            return false;
        }
        // Elements before a failing one have already been written to `out`; ReadQuat and ReadColor
        // therefore read into a local array and set their result at the end.
        if (!ReadFloat(j[i], out[i], err)) return false;
    }
    return true;
}

bool ReadQuat(const Json& j, glm::quat& out, std::string& err) {
    float v[4];
    // The length decides the meaning: three numbers are Euler degrees, anything else must be the
    // four of a quaternion.
    if (j.is_array() && j.size() == 3) {
        if (!ReadFloats(j, v, 3, err)) return false;
        out = Rotation::Euler({v[0], v[1], v[2]});
        return true;
    }
    if (!ReadFloats(j, v, 4, err)) {
        err = "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w], got " + Describe(j);
        return false;
    }
    // glm::quat takes w first while the asset writes it last, so [0, 0, 0, 1] becomes the
    // identity. Normalising lets an asset give rounded values.
    out = glm::normalize(glm::quat(v[3], v[0], v[1], v[2]));
    return true;
}

bool ReadColor(const Json& j, Color& out, std::string& err) {
    if (j.is_string()) {
        if (Color::FromHex(j.get<std::string>(), out)) return true;
        err = "expected a colour \"#RRGGBB\", got " + Describe(j);
        return false;
    }
    // Alpha starts at 1 and three numbers leave it there: [1, 0, 0] is opaque red. Values are not
    // clamped to 0..1.
    float v[4] = {1, 1, 1, 1};
    if (j.is_array() && j.size() == 3) {
        if (!ReadFloats(j, v, 3, err)) return false;
    } else if (!ReadFloats(j, v, 4, err)) {
        err = "expected a colour [r, g, b, a], got " + Describe(j);
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace detail

}  // namespace Engine
