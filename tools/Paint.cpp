/*
 * Draws shapes onto a grid of float colours and turns the grid into bytes. A shape is a closure
 * from a point to a signed distance, and the functions that combine or move shapes wrap one
 * closure in another, so distances are worked out only when a paint call samples them. Fill and
 * Shadow walk the whole canvas, turn the distance at a pixel's centre into a coverage and hand it
 * to Blend with the colour. Later calls land on top of earlier ones, so a shadow has to be painted
 * before its shape.
 */
#include "tools/Paint.h"

#include <algorithm>
#include <cmath>

namespace Tools {

namespace {

constexpr float kPi = 3.14159265358979f;

// Half covered on the edge itself, full from half a pixel inside, none from half a pixel outside:
// a distance of 0.25 gives 0.25.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

// A smooth step from 1 well inside to 0 well outside, over `blur` pixels each side of the edge.
float SoftCoverage(float distance, float blur) {
    // The floor on `blur` keeps the divisor above zero and the ramp at least one pixel wide. With
    // blur 4, a distance of 2 gives t = 0.25 and a coverage of about 0.16.
    const float t = std::clamp(0.5f - distance / (2.f * std::max(blur, 0.5f)), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

glm::vec2 Centre(int x, int y) {
    return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
}

}  // namespace

// ===================================================================================================
// [SECTION] colours
// ===================================================================================================

Rgba Hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.f, static_cast<float>((rgb >> 8) & 0xFF) / 255.f,
            static_cast<float>(rgb & 0xFF) / 255.f, alpha};
}

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba WithAlpha(Rgba c, float alpha) {
    c.a = alpha;
    return c;
}

// ===================================================================================================
// [SECTION] shapes
// ===================================================================================================

Sdf Circle(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

Sdf Ellipse(glm::vec2 centre, glm::vec2 radii) {
    return [=](glm::vec2 p) {
        const glm::vec2 q = (p - centre) / radii;
        const float k = glm::length(q);
        // At the centre `k` is zero and the gradient below would divide by it, so the smaller
        // radius serves as the depth.
        if (k < 1e-6f) return -std::min(radii.x, radii.y);
        // Distance in the unit circle's space, scaled back by the gradient's length.
        const glm::vec2 gradient = q / (radii * k);
        return (k - 1.f) / std::max(glm::length(gradient), 1e-6f);
    };
}

Sdf RoundBox(glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    // A radius beyond half the shorter side would make `half - radius` negative; a 10 by 4 box
    // asked for 5 gets 2.
    radius = std::min({radius, half.x, half.y});
    return [=](glm::vec2 p) {
        const glm::vec2 q = glm::abs(p - centre) - (half - radius);
        return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
    };
}

Sdf Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return [=](glm::vec2 p) {
        const glm::vec2 pa = p - a, ba = b - a;
        const float len = glm::dot(ba, ba);
        // `len` is the squared length, so `h` is the fraction along the segment; equal ends give 0
        // and the capsule becomes a circle.
        const float h = len > 0 ? std::clamp(glm::dot(pa, ba) / len, 0.f, 1.f) : 0.f;
        return glm::length(pa - ba * h) - radius;
    };
}

Sdf Polygon(std::vector<glm::vec2> v) {
    return [v = std::move(v)](glm::vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const glm::vec2 e = v[j] - v[i], w = p - v[i];
            const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            // An edge flips the sign when it spans p.y and passes on one side of the point, so an
            // odd number of flips means inside. The span includes its lower y but not its upper
            // one, so a boundary running through a corner at exactly p.y is not counted twice.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf Star(glm::vec2 centre, float outer, float inner, int points) {
    std::vector<glm::vec2> corners;
    for (int i = 0; i < 2 * points; ++i) {
        // Tips and inner corners alternate: 5 points give 10 corners, 36 degrees apart.
        const float angle = kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back(centre + r * glm::vec2(std::sin(angle), -std::cos(angle)));
    }
    return Polygon(std::move(corners));
}

Sdf Union(Sdf a, Sdf b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}

Sdf Subtract(Sdf from, Sdf cut) {
    return [=](glm::vec2 p) { return std::max(from(p), -cut(p)); };
}

Sdf Intersect(Sdf a, Sdf b) {
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}

Sdf Grow(Sdf shape, float by) {
    return [=](glm::vec2 p) { return shape(p) - by; };
}

Sdf Move(Sdf shape, glm::vec2 by) {
    return [=](glm::vec2 p) { return shape(p - by); };
}

Sdf Turn(Sdf shape, glm::vec2 centre, float degrees) {
    // The sample point is turned back instead of the shape forwards, hence the minus: at 90
    // degrees the point right of the centre reads what lay above it.
    const float a = -degrees * kPi / 180.f;
    const float c = std::cos(a), s = std::sin(a);
    return [=](glm::vec2 p) {
        const glm::vec2 d = p - centre;
        return shape(centre + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y));
    };
}

Sdf MirrorX(Sdf shape, float axis) {
    return [=](glm::vec2 p) { return shape({2.f * axis - p.x, p.y}); };
}

// ===================================================================================================
// [SECTION] brushes
// ===================================================================================================

Brush Solid(Rgba c) {
    return [=](glm::vec2) { return c; };
}

Brush Linear(glm::vec2 p0, Rgba c0, glm::vec2 p1, Rgba c1) {
    const glm::vec2 d = p1 - p0;
    const float len = glm::dot(d, d);
    // The fraction runs from 0 at `p0` to 1 at `p1`, and the clamp in Mix holds the end colours;
    // equal points give `c0` everywhere.
    return [=](glm::vec2 p) { return Mix(c0, c1, len > 0 ? glm::dot(p - p0, d) / len : 0.f); };
}

Brush Radial(glm::vec2 centre, float radius, Rgba inner, Rgba outer) {
    return [=](glm::vec2 p) { return Mix(inner, outer, glm::length(p - centre) / radius); };
}

// ===================================================================================================
// [SECTION] painting
// ===================================================================================================

Paint::Paint(int width, int height)
    : _px(static_cast<size_t>(width) * height, glm::vec4(0.f)), _w(width), _h(height) {}

void Paint::Blend(int x, int y, const Rgba& c, float coverage) {
    const float a = c.a * coverage;
    if (a <= 0) return;
    glm::vec4& d = _px[static_cast<size_t>(y) * _w + x];
    // Source-over on premultiplied colours: alpha 0.5 at coverage 0.5 adds a quarter of the colour
    // and keeps three quarters of what was there.
    d = glm::vec4(c.r * a, c.g * a, c.b * a, a) + d * (1.f - a);
}

void Paint::Fill(const Sdf& shape, const Brush& brush) {
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) {
            const glm::vec2 p = Centre(x, y);
            const float cover = Coverage(shape(p));
            if (cover > 0) Blend(x, y, brush(p), cover);
        }
}

void Paint::FillClipped(const Sdf& shape, const Sdf& clip, const Brush& brush) {
    Fill(Intersect(shape, clip), brush);
}

void Paint::Stroke(const Sdf& shape, float width, const Brush& brush) {
    // Folding the distance about the edge makes the band: width 4 reaches from 2 pixels inside to
    // 2 outside.
    Fill([&](glm::vec2 p) { return std::abs(shape(p)) - width * 0.5f; }, brush);
}

void Paint::Shadow(const Sdf& shape, Rgba color, glm::vec2 offset, float blur) {
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) {
            const float cover = SoftCoverage(shape(Centre(x, y) - offset), blur);
            if (cover > 0) Blend(x, y, color, cover);
        }
}

// Scales all four channels because the colour is premultiplied; with alpha alone scaled, Pixels
// would divide out a brighter colour.
void Paint::Mask(const Sdf& keep) {
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) _px[static_cast<size_t>(y) * _w + x] *= Coverage(keep(Centre(x, y)));
}

std::vector<uint8_t> Paint::Pixels() const {
    std::vector<glm::vec3> colour(_px.size(), glm::vec3(0.f));
    std::vector<bool> known(_px.size(), false);
    for (size_t i = 0; i < _px.size(); ++i) {
        if (_px[i].a <= 0) continue;
        colour[i] = glm::vec3(_px[i]) / _px[i].a;
        known[i] = true;
    }
    // A few rings of clear pixels around the painted ones take the mean colour of their painted
    // neighbours, so filtering at the edges blends towards the shape's own colour.
    for (int pass = 0; pass < 4; ++pass) {
        // The pass reads `known` but marks `next`, so a pixel filled now feeds its neighbours only
        // from the next pass on, and the scan order does not affect the result.
        std::vector<bool> next = known;
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x) {
                const size_t i = static_cast<size_t>(y) * _w + x;
                if (known[i]) continue;
                glm::vec3 sum(0.f);
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= _w || ny >= _h) continue;
                        const size_t j = static_cast<size_t>(ny) * _w + nx;
                        if (known[j]) sum += colour[j], ++n;
                    }
                if (n == 0) continue;
                colour[i] = sum / static_cast<float>(n);
                next[i] = true;
            }
        known = std::move(next);
    }
    std::vector<uint8_t> out(_px.size() * 4);
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (size_t i = 0; i < _px.size(); ++i) {
        out[i * 4 + 0] = byte(colour[i].r);
        out[i * 4 + 1] = byte(colour[i].g);
        out[i * 4 + 2] = byte(colour[i].b);
        // Alpha comes from the painted grid, so pixels that only borrowed a colour stay fully
        // clear.
        out[i * 4 + 3] = byte(_px[i].a);
    }
    return out;
}

}  // namespace Tools
