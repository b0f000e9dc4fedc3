/*
 * Builds triangle lists on the unit square, (0, 0) at the lower left, for a caller to stretch over
 * a rectangle. The functions append to `out` and never clear it. Filled cuts a quad for straight
 * fills and hands radial ones to Radial, which fans triangles from a centre to the square's
 * outline; in these and in RoundedRect the uv equals the position, so the picture is cut and not
 * squeezed. Sliced gives position and uv separate grids, so that borders and middle stretch
 * differently.
 */
#include "platform/render/UiShapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Render {

namespace {

using FillMethod = Engine::Image::FillMethod;
constexpr float kDegrees = 57.2957795f;

// Where a ray from `c` inside the unit square at `degrees` leaves it.
glm::vec2 Exit(glm::vec2 c, float degrees) {
    const glm::vec2 d(std::cos(degrees / kDegrees), std::sin(degrees / kDegrees));
    float t = 1e9f;
    // Each axis gives the distance to the side the ray heads for, and the nearer one wins: from
    // (0.5, 0.5) at 0 degrees t is 0.5 and the exit (1, 0.5). The threshold skips sides parallel
    // to the ray; without it, a rounding error in the cosine could stop a ray along an edge at its
    // start.
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] > 1e-6f) t = std::min(t, (1 - c[axis]) / d[axis]);
        if (d[axis] < -1e-6f) t = std::min(t, -c[axis] / d[axis]);
    }
    return c + d * t;
}

struct Sweep {
    glm::vec2 center;
    float inside;  // the direction, in degrees, that points into the square from the centre
    float range;   // degrees
};

Sweep RadialSweep(FillMethod method, int origin) {
    // The origin indexes the tables below, so a value out of range takes the nearest entry.
    origin = std::clamp(origin, 0, 3);
    if (method == FillMethod::Radial90) {
        // Lower left, upper left, upper right, lower right.
        static const glm::vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float inside[] = {45, -45, -135, 135};
        return {corners[origin], inside[origin], 90};
    }
    if (method == FillMethod::Radial180) {
        static const glm::vec2 edges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float inside[] = {90, 0, -90, 180};
        return {edges[origin], inside[origin], 180};
    }
    // A full turn from the bottom, right, top or left.
    static const float start[] = {-90, 0, 90, 180};
    // Radial starts half a range away from `inside`, so adding 180 makes it start at the tabled
    // angle. Origin 0 gives 90, and the sweep starts at -90, or at 270 clockwise, both straight
    // down.
    return {{0.5f, 0.5f}, start[origin] + 180, 360};
}

void Push(std::vector<UiShapes::Vertex>& out, glm::vec2 p) {
    out.push_back({p, p});
}

// Lists the rim points of the sweep in order of angle and fans triangles to them. The amount must
// be above 0 and at most 1, as Filled ensures.
void Radial(FillMethod method, int origin, bool clockwise, float amount, std::vector<UiShapes::Vertex>& out) {
    const Sweep s = RadialSweep(method, origin);
    // Clockwise turns the angle down; the sweep starts on the side it turns away from.
    const float half = s.range * 0.5f;
    const float start = clockwise ? s.inside + half : s.inside - half;
    const float sweep = s.range * amount;
    auto angleAt = [&](float along) { return clockwise ? start - along : start + along; };

    std::vector<std::pair<float, glm::vec2>> rim{{0.f, Exit(s.center, start)}};
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
        const glm::vec2 d = corner - s.center;
        // For Radial90 the centre is itself a corner and has no direction.
        if (glm::length(d) < 1e-6f) continue;
        const float a = std::atan2(d.y, d.x) * kDegrees;
        float along = clockwise ? start - a : a - start;
        // The double fmod brings negative angles into 0 to 360 as well: -90 becomes 270.
        along = std::fmod(std::fmod(along, 360.f) + 360.f, 360.f);
        // Corners at either end are left out, as the exit points already stand there. Half a
        // counter-clockwise turn from the bottom keeps (1, 0) at 45 and (1, 1) at 135, so three
        // triangles cover the right half.
        if (along > 1e-4f && along < sweep - 1e-4f) rim.emplace_back(along, corner);
    }
    // The start point stays first; the corners were visited in a fixed order, not in that of the
    // sweep.
    std::sort(rim.begin() + 1, rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    rim.emplace_back(sweep, Exit(s.center, angleAt(sweep)));
    // A clockwise sweep winds its triangles the other way round, so drawing them needs face
    // culling off.
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        Push(out, s.center);
        Push(out, rim[i].second);
        Push(out, rim[i + 1].second);
    }
}

}  // namespace

void UiShapes::Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                    std::vector<Vertex>& out) {
    const Vertex a{min, uvMin}, b{{max.x, min.y}, {uvMax.x, uvMin.y}}, c{max, uvMax},
        d{{min.x, max.y}, {uvMin.x, uvMax.y}};
    out.insert(out.end(), {a, b, c, a, c, d});
}

void UiShapes::Filled(FillMethod method, int origin, bool clockwise, float amount, std::vector<Vertex>& out) {
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0) return;
    switch (method) {
        case FillMethod::Horizontal: {
            // Origin 1 fills from the right and any other from the left: an amount of 0.25 covers
            // 0.75 to 1, or 0 to 0.25.
            const float x0 = origin == 1 ? 1 - amount : 0, x1 = origin == 1 ? 1 : amount;
            Quad({x0, 0}, {x1, 1}, {x0, 0}, {x1, 1}, out);
            return;
        }
        case FillMethod::Vertical: {
            const float y0 = origin == 1 ? 1 - amount : 0, y1 = origin == 1 ? 1 : amount;
            Quad({0, y0}, {1, y1}, {0, y0}, {1, y1}, out);
            return;
        }
        default:
            Radial(method, origin, clockwise, amount, out);
            return;
    }
}

void UiShapes::RoundedRect(glm::vec2 radius, int segments, std::vector<Vertex>& out) {
    // The radius is given per axis because the square gets stretched: 10-pixel corners on 200 by
    // 100 pixels need (0.05, 0.1). Beyond 0.5 opposite arcs would overlap.
    radius = glm::clamp(radius, glm::vec2(0.f), glm::vec2(0.5f));
    segments = std::max(segments, 1);
    // The outline counter-clockwise from the lower right corner's arc; the shape is convex, so a fan
    // from the centre covers it.
    static const glm::vec2 corners[] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    std::vector<glm::vec2> outline;
    for (int c = 0; c < 4; ++c) {
        const glm::vec2 inward(corners[c].x > 0 ? -1.f : 1.f, corners[c].y > 0 ? -1.f : 1.f);
        const glm::vec2 center = corners[c] + inward * radius;
        // The arcs start at -90, 0, 90 and 180 degrees, each where the one before ended, so the
        // outline runs on without a jump.
        const float from = -90.f + 90.f * static_cast<float>(c);
        for (int i = 0; i <= segments; ++i) {
            const float a = (from + 90.f * static_cast<float>(i) / static_cast<float>(segments)) / kDegrees;
            outline.push_back(center + glm::vec2(std::cos(a), std::sin(a)) * radius);
        }
    }
    const glm::vec2 middle(0.5f);
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        if (a == b) continue;  // a zero radius repeats the corner point
        Push(out, middle);
        Push(out, a);
        Push(out, b);
    }
}

void UiShapes::Sliced(glm::vec2 corner, glm::vec2 border, std::vector<Vertex>& out) {
    corner = glm::clamp(corner, glm::vec2(0.f), glm::vec2(0.5f));
    // With a corner of 0.1 and a border of 0.25, the first column covers 0 to 0.1 and shows the
    // picture's first quarter, while the middle spreads 0.25 to 0.75 over 0.1 to 0.9.
    const float xs[] = {0, corner.x, 1 - corner.x, 1}, ys[] = {0, corner.y, 1 - corner.y, 1};
    const float us[] = {0, border.x, 1 - border.x, 1}, vs[] = {0, border.y, 1 - border.y, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A corner of 0 leaves the outer cells without area and one of 0.5 the middle ones;
            // these add no triangles.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, out);
        }
}

}  // namespace Render
