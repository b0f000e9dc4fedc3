/*
 * Supplies the points of a convex hull, taken either from a list given to the collider or from a
 * named primitive. The primitives are generated once, mostly as rings of points around the y axis,
 * and shared by all colliders. The shape carries a pointer to the points, not a copy.
 */
#include "platform/engine/physics/MeshCollider.h"

#include <cmath>
#include <map>

#include "platform/engine/io/Log.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {

const auto kMeshCollider =
    RegisterComponent<MeshCollider>("MeshCollider")
        .Base<Collider>()
        .Property<std::string>("mesh", [](MeshCollider& c, const std::string& v) { c.SetMesh(v); })
        .Property<std::vector<glm::vec3>>(
            "points", [](MeshCollider& c, const std::vector<glm::vec3>& v) { c.SetPoints(v); })
        .Property<bool>("convex", [](MeshCollider& c, const bool& v) {
            // The value is not stored; false only logs, and the shape stays a hull.
            if (!v) Log::Warning("MeshCollider on '{0}': only convex hulls are simulated.", c.name());
        });

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 16;  // around the axis of round primitives

// Rings of points around y: `rings` heights with their radii.
void AddRings(std::vector<glm::vec3>& out, const std::vector<std::pair<float, float>>& rings) {
    for (auto [y, r] : rings) {
        // A ring without radius is a pole: one point instead of 16 identical ones.
        if (r <= 0) {
            out.emplace_back(0, y, 0);
            continue;
        }
        for (int i = 0; i < kSegments; ++i) {
            const float a = 2 * kPi * i / kSegments;
            out.emplace_back(r * std::cos(a), y, r * std::sin(a));
        }
    }
}

// Rings of a ball of radius r centred at height y0, upper or lower half or both.
void AddCap(std::vector<std::pair<float, float>>& rings, float y0, float r, int from, int to) {
    constexpr int kStacks = 4;  // per quarter circle
    for (int i = from; i <= to; ++i) {
        // Steps of 22.5 degrees: i = -4 is the bottom pole, 0 the equator, 4 the top. At the poles
        // the float cosine comes out just below zero, so AddRings makes a single point there.
        const float a = kPi / 2 * i / kStacks;  // -90..90 degrees
        rings.emplace_back(y0 + r * std::sin(a), r * std::cos(a));
    }
}

std::map<std::string, std::vector<glm::vec3>, std::less<>> MakePrimitives() {
    std::map<std::string, std::vector<glm::vec3>, std::less<>> m;
    auto& cube = m["Cube"];
    // Each bit of i picks the sign on one axis: 5 (binary 101) gives (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        cube.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    std::vector<std::pair<float, float>> rings;
    AddCap(rings, 0, 0.5f, -4, 4);
    AddRings(m["Sphere"], rings);
    rings.clear();
    // Half balls centred at -0.5 and 0.5 give a capsule from y = -1 to 1; their two equator rings
    // bound the straight side.
    AddCap(rings, -0.5f, 0.5f, -4, 0);
    AddCap(rings, 0.5f, 0.5f, 0, 4);
    AddRings(m["Capsule"], rings);
    AddRings(m["Cylinder"], {{-1.f, 0.5f}, {1.f, 0.5f}});
    m["Plane"] = {{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
    m["Quad"] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    return m;
}

}  // namespace

const std::vector<glm::vec3>* MeshCollider::PrimitivePoints(std::string_view mesh) {
    // Built on the first call and never changed afterwards, so the returned pointers stay good.
    static const auto primitives = MakePrimitives();
    auto it = primitives.find(mesh);
    return it == primitives.end() ? nullptr : &it->second;
}

void MeshCollider::SetMesh(std::string name) {
    // An unknown name is logged but still stored; points set on the collider take precedence over
    // it.
    if (!PrimitivePoints(name))
        Log::Error("MeshCollider: unknown mesh '{0}'; the collider takes no part in physics.", name);
    _mesh = std::move(name);
    ShapeChanged();
}

void MeshCollider::SetPoints(std::vector<glm::vec3> points) {
    _points = std::move(points);
    ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::ConvexHull;
    // Own points win over the named mesh. The pointer leads into this collider or the shared
    // table, so it must not be used after SetPoints or the collider's destruction. With no points
    // and an unknown mesh it is null.
    s.points = _points.empty() ? PrimitivePoints(_mesh) : &_points;
    return s;
}

}  // namespace Engine
