#pragma once
// The component types that assets may name, with the fields designers set on them.
//
//   // in Collector.cpp
//   static const auto kCollector = Engine::RegisterComponent<Collector>("Collector")
//       .Field("Speed", &Collector::Speed)
//       .Field("Door", &Collector::Door);      // a Transform* found by path in the same asset
//
// Field values in asset files: numbers, true/false, texts, [x, y, z] vectors, quaternions as Euler
// degrees [x, y, z] or [x, y, z, w], colours as [r, g, b, a] or "#RRGGBB", enumerations by name,
// lists as arrays, registered structs as objects, and references to objects or components of the same
// asset as a path ("Level/Bridge", or "./Child" from the component's own object, "." for the object
// itself; inside a template, paths start at the template's root). Game types add a FieldCodec.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/render/Color.h"

namespace Engine {

using Json = nlohmann::ordered_json;

// Where a value is being read: for error texts and for resolving references after the build.
struct LoadContext {
    std::string file;        // asset path
    std::string objectPath;  // path of the object in the asset
    GameObject* self = nullptr;
    GameObject* scopeRoot = nullptr;  // a template instance's root; null: the roots of the scene
    const std::vector<std::unique_ptr<GameObject>>* sceneRoots = nullptr;
    // References are resolved once every object exists; each returns false with an error.
    std::vector<std::function<bool(std::string&)>>* fixups = nullptr;

    // The object a reference path names, or null.
    GameObject* Resolve(std::string_view path) const;
};

// A game type that can be read from an asset specialises this:
//   template <> struct FieldCodec<Decimal> { static bool Read(const Json&, Decimal&, LoadContext&,
//   std::string& err); };
// with `static constexpr bool kShareable = true;` when a value read once may be given to any number of
// components (it names nothing in the asset).
template <class T, class = void>
struct FieldCodec;

template <class T>
struct EnumNames {
    static std::vector<std::pair<std::string, T>>& List() {
        static std::vector<std::pair<std::string, T>> names;
        return names;
    }
};
// Names of an enumeration's values for asset files.
template <class E>
bool RegisterEnum(std::initializer_list<std::pair<const char*, E>> names) {
    for (auto& [n, v] : names) EnumNames<E>::List().emplace_back(n, v);
    return true;
}

template <class T>
bool ReadField(const Json& j, T& out, LoadContext& ctx, std::string& err);

// --- registered structs: plain values with named fields (a list of view settings, say) ---
template <class S>
struct StructFields {
    using Reader = std::function<bool(S&, const Json&, LoadContext&, std::string&)>;
    static std::map<std::string, Reader, std::less<>>& Map() {
        static std::map<std::string, Reader, std::less<>> m;
        return m;
    }
    static bool Registered() { return !Map().empty(); }
};

template <class S>
class StructRegistration {
public:
    template <class M>
    StructRegistration& Field(const char* name, M S::*member) {
        StructFields<S>::Map()[name] = [member](S& s, const Json& j, LoadContext& ctx, std::string& err) {
            return ReadField(j, s.*member, ctx, err);
        };
        return *this;
    }
};
template <class S>
StructRegistration<S> RegisterStruct() {
    return {};
}

// --- components ---
namespace detail {
template <class T>
constexpr bool PlainValue();
}

struct FieldDesc {
    std::function<bool(Component&, const Json&, LoadContext&, std::string&)> read;
    // A plain value (numbers, texts, vectors, colours, names of values, lists of these) is the same
    // whichever component it goes to: it can be read once and given to many (the components of every
    // instance of a template). Null for the others (references, assets, structs): they are read each
    // time.
    std::function<std::shared_ptr<const void>(const Json&, LoadContext&, std::string&)> parse;
    std::function<void(Component&, const void*)> apply;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component*(GameObject&)> add;            // null for abstract types
    std::map<std::string, FieldDesc, std::less<>> fields;  // own fields only
    std::type_index base = typeid(void);                   // a registered base, or void

    // A field of this type or of a registered base.
    const FieldDesc* FindField(std::string_view field) const;
};

class ComponentRegistry {
public:
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* FindByType(std::type_index type);
    static ComponentType& Add(std::string name, std::type_index type,
                              std::function<Component*(GameObject&)> add);
    static std::vector<std::string> Names();
};

template <class T>
class ComponentRegistration {
public:
    explicit ComponentRegistration(const char* name) {
        std::function<Component*(GameObject&)> add;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
        _type = &ComponentRegistry::Add(name, typeid(T), std::move(add));
    }
    template <class M, class C>
    ComponentRegistration& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldDesc& f = _type->fields[name];
        f.read = [member](Component& c, const Json& j, LoadContext& ctx, std::string& err) {
            return ReadField(j, static_cast<C&>(static_cast<T&>(c)).*member, ctx, err);
        };
        if constexpr (detail::PlainValue<M>()) {
            f.parse = &Parse<M>;
            f.apply = [member](Component& c, const void* v) {
                static_cast<C&>(static_cast<T&>(c)).*member = *static_cast<const M*>(v);
            };
        }
        return *this;
    }
    // Fields set through a function rather than a member (a property with a setter).
    template <class V>
    ComponentRegistration& Property(const char* name, std::function<void(T&, const V&)> set) {
        FieldDesc& f = _type->fields[name];
        f.read = [set](Component& c, const Json& j, LoadContext& ctx, std::string& err) {
            V v{};
            if (!ReadField(j, v, ctx, err)) return false;
            set(static_cast<T&>(c), v);
            return true;
        };
        if constexpr (detail::PlainValue<V>()) {
            f.parse = &Parse<V>;
            f.apply = [set](Component& c, const void* v) {
                set(static_cast<T&>(c), *static_cast<const V*>(v));
            };
        }
        return *this;
    }
    // The fields of a registered base class apply to this type as well.
    template <class B>
    ComponentRegistration& Base() {
        static_assert(std::is_base_of_v<B, T>);
        _type->base = typeid(B);
        return *this;
    }

private:
    template <class V>
    static std::shared_ptr<const void> Parse(const Json& j, LoadContext& ctx, std::string& err) {
        auto v = std::make_shared<V>();
        if (!ReadField(j, *v, ctx, err)) return nullptr;
        return v;
    }

    ComponentType* _type;
};

template <class T>
ComponentRegistration<T> RegisterComponent(const char* name) {
    return ComponentRegistration<T>(name);
}

// ===================================================================================================
// [SECTION] reading values
// ===================================================================================================

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct RefTarget;
template <class T>
struct RefTarget<T*> {
    using type = T;
};
template <class T>
struct RefTarget<Ref<T>> {
    using type = T;
};
template <class T>
constexpr bool kHasCodec = requires(const Json& j, T& t, LoadContext& c, std::string& e) {
    { FieldCodec<T>::Read(j, t, c, e) } -> std::same_as<bool>;
};
// Values that name nothing in the asset and can be read once for many components: copies independent
// of one another, or (a codec's kShareable) values meant to be shared, as materials are.
template <class T>
constexpr bool PlainValue() {
    if constexpr (kHasCodec<T>) {
        if constexpr (requires { FieldCodec<T>::kShareable; })
            return FieldCodec<T>::kShareable;
        else
            return false;  // a game type: it may hold references
    } else if constexpr (IsVector<T>::value) {
        return PlainValue<typename T::value_type>();
    } else {
        return std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
               std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> ||
               std::is_same_v<T, glm::quat> || std::is_same_v<T, Color>;
    }
}

bool ReadNumber(const Json& j, double& out, std::string& err);
// A whole number in [lo, hi] (an unsigned type's top half needs no more: the fields are ints at most).
bool ReadWhole(const Json& j, int64_t& out, int64_t lo, uint64_t hi, std::string& err);
// A number that fits a float.
bool ReadFloat(const Json& j, float& out, std::string& err);
bool ReadFloats(const Json& j, float* out, int count, std::string& err);
bool ReadQuat(const Json& j, glm::quat& out, std::string& err);
bool ReadColor(const Json& j, Color& out, std::string& err);
std::string Describe(const Json& j);

// Finds the target of a reference of type T on the object a path names.
template <class T>
T* Target(GameObject* go) {
    if (!go) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return go;
    } else {
        return go->GetComponent<T>();
    }
}

template <class T, class Assign>
bool DeferReference(const Json& j, LoadContext& ctx, std::string& err, Assign assign) {
    if (j.is_null()) return true;
    if (!j.is_string()) {
        err = "expected a path to an object, got " + Describe(j);
        return false;
    }
    if (!ctx.fixups) {
        err = "references cannot be read here";
        return false;
    }
    LoadContext where = ctx;
    where.fixups = nullptr;
    std::string path = j.get<std::string>();
    ctx.fixups->push_back([where, path, assign](std::string& e) {
        GameObject* go = where.Resolve(path);
        T* target = Target<T>(go);
        if (!target) {
            e = go ? "'" + path + "' has no such component" : "reference '" + path + "' resolves to nothing";
            return false;
        }
        assign(target);
        return true;
    });
    return true;
}
}  // namespace detail

template <class T>
bool ReadField(const Json& j, T& out, LoadContext& ctx, std::string& err) {
    if constexpr (detail::kHasCodec<T>) {
        return FieldCodec<T>::Read(j, out, ctx, err);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return err = "expected true or false, got " + detail::Describe(j), false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        if (j.is_number_integer()) {
            int64_t n = 0;
            if (!detail::ReadWhole(j, n, std::numeric_limits<std::underlying_type_t<T>>::min(),
                                   std::numeric_limits<std::underlying_type_t<T>>::max(), err))
                return false;
            out = static_cast<T>(n);
            return true;
        }
        if (j.is_string()) {
            const auto name = j.get<std::string>();
            for (auto& [n, v] : EnumNames<T>::List())
                if (n == name) return out = v, true;
            return err = "unknown value '" + name + "'", false;
        }
        return err = "expected a name, got " + detail::Describe(j), false;
    } else if constexpr (std::is_integral_v<T>) {
        int64_t n = 0;
        if (!detail::ReadWhole(j, n, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), err))
            return false;
        out = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        double d;
        if (!detail::ReadNumber(j, d, err)) return false;
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            return err = "the number " + detail::Describe(j) + " is out of range", false;
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return err = "expected a text, got " + detail::Describe(j), false;
        out = j.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                         std::is_same_v<T, glm::vec4>) {
        return detail::ReadFloats(j, &out[0], T::length(), err);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        return detail::ReadQuat(j, out, err);
    } else if constexpr (std::is_same_v<T, Color>) {
        return detail::ReadColor(j, out, err);
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.is_array()) return err = "expected a list, got " + detail::Describe(j), false;
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if constexpr (std::is_pointer_v<typename T::value_type> ||
                          detail::IsRef<typename T::value_type>::value) {
                // A list of references is filled in place once the targets exist; the list keeps its size.
                using Target = typename detail::RefTarget<typename T::value_type>::type;
                T* list = &out;
                if (!detail::DeferReference<Target>(j[i], ctx, err, [list, i](Target* t) { (*list)[i] = t; }))
                    return err = "[" + std::to_string(i) + "]: " + err, false;
            } else if (!ReadField(j[i], out[i], ctx, err)) {
                return err = "[" + std::to_string(i) + "]: " + err, false;
            }
        }
        return true;
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_pointer_t<T>>) {
        out = nullptr;
        T* slot = &out;
        return detail::DeferReference<std::remove_pointer_t<T>>(
            j, ctx, err, [slot](std::remove_pointer_t<T>* t) { *slot = t; });
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = typename detail::IsRef<T>::Target;
        out = nullptr;
        T* slot = &out;
        return detail::DeferReference<Target>(j, ctx, err, [slot](Target* t) { *slot = t; });
    } else {
        static_assert(std::is_class_v<T>, "no way to read this field type from an asset");
        if (!j.is_object()) return err = "expected an object, got " + detail::Describe(j), false;
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto f = StructFields<T>::Map().find(it.key());
            if (f == StructFields<T>::Map().end()) return err = "unknown field '" + it.key() + "'", false;
            if (!f->second(out, it.value(), ctx, err)) return err = it.key() + ": " + err, false;
        }
        return true;
    }
}

}  // namespace Engine
