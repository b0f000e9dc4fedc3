/*
 * Builds the generic shapes with MeshBuilder and hands their builders to the MeshLibrary from a
 * static initialiser, which also fills the name list of the enum. Names, builders and remembered
 * pointers are all indexed by the value of PrimitiveType. A shape is built when the library is
 * first asked for it; Get then keeps the pointer, so later calls skip the search by name.
 */
#include "platform/engine/render/PrimitiveMesh.h"

#include <array>
#include <atomic>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/render/MeshBuilder.h"
#include "platform/engine/render/MeshLibrary.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {

constexpr float kPi = 3.14159265f;
using P = MeshBuilder::ProfilePoint;

constexpr std::array<const char*, static_cast<size_t>(PrimitiveType::Count)> kNames = {
    "Cube", "Sphere", "Cylinder", "Cone", "Capsule", "Disc", "Ring", "Quad", "Plane"};

// ===================================================================================================
// [SECTION] plain shapes
// ===================================================================================================

Mesh Cube() {
    MeshBuilder b("Cube");
    b.Solid(MeshBuilder::BoxCorners(glm::vec3(-0.5f), glm::vec3(0.5f)), glm::vec3(0));
    return b.Build();
}

Mesh Sphere(const char* name, int segments, int rings) {
    MeshBuilder b(name);
    b.Sphere(segments, rings);
    return b.Build();
}

Mesh Cylinder() {
    MeshBuilder b("Cylinder");
    // The profile makes only the open side wall, with normals straight out. The caps close it at
    // both ends and use the same 32 segments, so that their rims meet the wall.
    b.Lathe({{0.5f, -1, {1, 0}}, {0.5f, 1, {1, 0}}}, 32);
    b.Cap(0.5f, 1, 1, 32);
    b.Cap(0.5f, -1, -1, 32);
    return b.Build();
}

Mesh Cone() {
    MeshBuilder b("Cone");
    // The side runs along (0.5, -1), and (1, 0.5) is at right angles to it: 0.5 * 1 - 1 * 0.5 = 0.
    // Both profile points share this normal, the tip included.
    const glm::vec2 n = glm::normalize(glm::vec2(1.f, 0.5f));  // height 1 over radius 0.5
    b.Lathe({{0.5f, -0.5f, n}, {0, 0.5f, n}}, 32);
    b.Cap(0.5f, -0.5f, -1, 32);
    return b.Build();
}

Mesh Capsule() {
    MeshBuilder b("Capsule");
    std::vector<P> profile;
    const int quarter = 8;
    // phi climbs from -90 to 0 degrees in steps of 11.25; at k = 4 the radius is 0.354 and y is
    // -0.854. The pole's radius is set to 0 outright, because the cosine of a rounded kPi / 2 is
    // not exactly 0.
    for (int k = 0; k <= quarter; ++k) {  // lower half sphere, pole to equator
        const float phi = -kPi / 2 + kPi / 2 * static_cast<float>(k) / quarter;
        profile.push_back({k == 0 ? 0.f : 0.5f * std::cos(phi),
                           -0.5f + 0.5f * std::sin(phi),
                           {std::cos(phi), std::sin(phi)}});
    }
    // The equator comes a second time, now at y = 0.5 instead of -0.5. The stretch between these
    // two points is the straight wall, so the whole shape spans y -1 to 1.
    for (int k = 0; k <= quarter; ++k) {  // upper half sphere, equator to pole
        const float phi = kPi / 2 * static_cast<float>(k) / quarter;
        profile.push_back({k == quarter ? 0.f : 0.5f * std::cos(phi),
                           0.5f + 0.5f * std::sin(phi),
                           {std::cos(phi), std::sin(phi)}});
    }
    b.Lathe(profile, 24);
    return b.Build();
}

Mesh Disc() {
    MeshBuilder b("Disc");
    b.Cap(0.5f, 0, 1, 48);
    return b.Build();
}

Mesh Ring() {
    // A half-round rim: a tube of radius 0.03 around a circle of radius 0.47, cut at the ground.
    MeshBuilder b("Ring");
    std::vector<P> profile;
    for (int k = 0; k <= 8; ++k) {
        // t = 0 is the inner edge at radius 0.44, k = 4 the top at radius 0.47 and y 0.03, and k =
        // 8 the outer edge at 0.5. The profile is not closed along the ground.
        const float t = kPi * static_cast<float>(k) / 8;
        profile.push_back({0.47f - 0.03f * std::cos(t), 0.03f * std::sin(t), {-std::cos(t), std::sin(t)}});
    }
    b.Lathe(profile, 64);
    return b.Build();
}

Mesh Quad() {
    MeshBuilder b("Quad");
    // The point inside lies on +z, so the face is turned towards -z.
    b.FlatQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, 1});
    return b.Build();
}

Mesh Plane() {
    MeshBuilder b("Plane");
    // The point inside lies below the square, so the face is turned up.
    b.FlatQuad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, -1, 0});
    return b.Build();
}

// Must follow the order of the enum and of kNames: a builder out of place would be registered
// under another shape's name.
const std::array<MeshLibrary::Builder, static_cast<size_t>(PrimitiveType::Count)> kBuilders = {
    Cube, [] { return Sphere("Sphere", 24, 16); }, Cylinder, Cone, Capsule, Disc, Ring, Quad, Plane};

const bool kRegistered = [] {
    for (size_t i = 0; i < kNames.size(); ++i) {
        EnumNames<PrimitiveType>::List().emplace_back(kNames[i], static_cast<PrimitiveType>(i));
        MeshLibrary::Register(kNames[i], kBuilders[i]);
    }
    return true;
}();

}  // namespace

const Mesh& PrimitiveMesh::Get(PrimitiveType type) {
    // Every new MeshFilter starts with a cube: the library's search by name is made once per kind.
    static std::array<std::atomic<const Mesh*>, kNames.size()> found{};
    // A value outside the table, Count included, falls back to index 0, the cube.
    const size_t i = static_cast<size_t>(type) < kNames.size() ? static_cast<size_t>(type) : 0;
    const Mesh* m = found[i].load(std::memory_order_relaxed);
    if (!m) {
        m = MeshLibrary::Find(kNames[i]);  // built once and kept: the pointer never changes
        found[i].store(m, std::memory_order_relaxed);
    }
    return *m;
}

std::string_view PrimitiveMesh::Name(PrimitiveType type) {
    const size_t i = static_cast<size_t>(type);
    // Outside the table the name is empty, where Get would fall back to the cube.
    return i < kNames.size() ? kNames[i] : "";
}

// Knows only the names in kNames, compared with case: a shape registered by a game is found
// through MeshLibrary::Find but gives nullopt here.
std::optional<PrimitiveType> PrimitiveMesh::FromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<PrimitiveType>(i);
    return std::nullopt;
}

}  // namespace Engine
