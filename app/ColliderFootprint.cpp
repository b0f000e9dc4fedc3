/*
 * Turns a physics collider into a flat outline on the ground plus the heights it spans, and
 * measures distances against that outline. Of samples the shape as world points, takes bottom and
 * top from their y, then drops y and wraps the rest with Hull. DistanceTo and ReachFrom read only
 * the finished outline, and DistanceTo relies on the counter-clockwise order Hull leaves. The
 * result is a snapshot, so a collider that moves needs a new one.
 */
#include "app/ColliderFootprint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/Collider.h"

namespace {

constexpr int kCircleSides = 16;

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// zero when the three are in line.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// A sphere of world radius r around a world point, as points on its horizontal great circle plus its
// top and bottom.
void AddBall(glm::vec3 c, float r, std::vector<glm::vec3>& out) {
    for (int i = 0; i < kCircleSides; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSides;
        out.push_back(c + glm::vec3(std::cos(a) * r, 0, std::sin(a) * r));
    }
    // The poles fall on the centre seen from above, so they add nothing to the outline; they are
    // here for the height range.
    out.push_back(c + glm::vec3(0, r, 0));
    out.push_back(c - glm::vec3(0, r, 0));
}

std::vector<glm::vec3> WorldPoints(const Engine::Collider& collider) {
    const Engine::Transform& t = collider.gameObject().transform();
    const Engine::ColliderShape s = collider.shape();
    // Absolute, so that a mirrored object still gets a positive radius.
    const glm::vec3 scale = glm::abs(t.lossyScale());
    std::vector<glm::vec3> out;
    switch (s.kind) {
        case Engine::ColliderShape::Kind::Box: {
            const glm::vec3 half = s.size * 0.5f;
            for (float x : {-1.f, 1.f})
                for (float y : {-1.f, 1.f})
                    for (float z : {-1.f, 1.f})
                        out.push_back(t.TransformPoint(s.center + half * glm::vec3(x, y, z)));
            break;
        }
        case Engine::ColliderShape::Kind::Sphere:
            AddBall(t.TransformPoint(s.center), s.radius * std::max({scale.x, scale.y, scale.z}), out);
            break;
        case Engine::ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(s.direction, 0, 2);
            const float r = s.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            glm::vec3 along(0.f);
            // Height includes both caps: height 2 and radius 0.5 put the cap centres 0.5 from the
            // middle. A height under twice the radius gives 0, and the capsule becomes a ball.
            along[axis] = std::max(0.f, s.height * 0.5f - s.radius);
            // The caps' centres in world space; the radius is already in world units.
            const glm::vec3 a = t.TransformPoint(s.center + along), b = t.TransformPoint(s.center - along);
            AddBall(a, r, out);
            AddBall(b, r, out);
            break;
        }
        case Engine::ColliderShape::Kind::ConvexHull:
            if (s.points)
                for (const glm::vec3& p : *s.points) out.push_back(t.TransformPoint(p));
            break;
    }
    return out;
}

}  // namespace

ColliderFootprint ColliderFootprint::Of(const Engine::Collider& collider) {
    ColliderFootprint f;
    const std::vector<glm::vec3> points = WorldPoints(collider);
    // A hull without points keeps an empty outline and zero heights.
    if (points.empty()) return f;
    std::vector<glm::vec2> flat;
    f.bottom = f.top = points.front().y;
    for (const glm::vec3& p : points) {
        flat.emplace_back(p.x, p.z);
        f.bottom = std::min(f.bottom, p.y);
        f.top = std::max(f.top, p.y);
    }
    f.outline = Hull(std::move(flat));
    return f;
}

std::vector<glm::vec2> ColliderFootprint::Hull(std::vector<glm::vec2> p) {
    std::sort(p.begin(), p.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    std::vector<glm::vec2> h(2 * p.size());
    size_t k = 0;
    // Lower chain, left to right: a point that makes a right turn or none is popped before the
    // next goes in.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Upper chain, back from right to left; `lower` keeps the pops from eating into the finished
    // lower chain.
    for (size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The way back ends on the starting point again, so the last entry is dropped.
    h.resize(k - 1);
    return h;
}

float ColliderFootprint::DistanceTo(glm::vec2 q) const {
    const size_t n = outline.size();
    // Infinitely far, so an empty footprint never counts as near.
    if (n == 0) return INFINITY;
    if (n == 1) return glm::length(q - outline[0]);
    bool inside = n >= 3;
    float best = INFINITY;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % n];
        // On a counter-clockwise outline an inside point is left of every edge; one edge with it
        // on the right rules that out.
        if (n >= 3 && Cross(a, b, q) < 0) inside = false;
        const glm::vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0 ? std::clamp(glm::dot(q - a, ab) / len2, 0.f, 1.f) : 0.f;
        best = std::min(best, glm::length(q - (a + ab * t)));
    }
    return inside ? 0.f : best;
}

// Measuring the corners is enough, as the farthest point of a convex outline is always one of
// them. An empty outline gives 0.
float ColliderFootprint::ReachFrom(glm::vec2 centre) const {
    float reach = 0;
    for (const glm::vec2& p : outline) reach = std::max(reach, glm::length(p - centre));
    return reach;
}
