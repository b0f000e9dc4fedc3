#pragma once
// A small vector painter for the game's UI sprites: shapes are signed distance functions in pixels
// (negative inside), painted over each other with soft one-pixel edges, gradients and blurred shadows.
// Pixel (x, y) covers [x, x+1) × [y, y+1) with y growing downwards, as in an image file. Per pixel only
// + - × ÷ and square roots are used (sines only place corners and turns, once per shape), so a build on
// another machine gives the same pixels, at most a rounding step apart.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace Tools {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};
// "#RRGGBB" as a number, with an alpha.
Rgba Hex(uint32_t rgb, float alpha = 1);
Rgba Mix(const Rgba& a, const Rgba& b, float t);
Rgba WithAlpha(Rgba c, float alpha);

using Sdf = std::function<float(glm::vec2)>;
using Brush = std::function<Rgba(glm::vec2)>;

// --- shapes ---
Sdf Circle(glm::vec2 centre, float radius);
Sdf Ellipse(glm::vec2 centre, glm::vec2 radii);  // an approximation, good near the edge
// A rectangle from `min` to `max` with corners rounded by `radius`.
Sdf RoundBox(glm::vec2 min, glm::vec2 max, float radius);
Sdf Capsule(glm::vec2 a, glm::vec2 b, float radius);
// A closed polygon, corners in order.
Sdf Polygon(std::vector<glm::vec2> corners);
// `points` corners, tips at `outer` from the centre, inner corners at `inner`; the first tip straight up.
Sdf Star(glm::vec2 centre, float outer, float inner, int points);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf from, Sdf cut);
Sdf Intersect(Sdf a, Sdf b);
// Grown by `by` pixels (shrunk for negative); also rounds corners when growing.
Sdf Grow(Sdf shape, float by);
Sdf Move(Sdf shape, glm::vec2 by);
// Turned by `degrees` clockwise on the image about `centre`.
Sdf Turn(Sdf shape, glm::vec2 centre, float degrees);
// The shape seen through a mirror at x = `axis`.
Sdf MirrorX(Sdf shape, float axis);

// --- brushes ---
Brush Solid(Rgba c);
// From `c0` at `p0` to `c1` at `p1`, held beyond both ends.
Brush Linear(glm::vec2 p0, Rgba c0, glm::vec2 p1, Rgba c1);
Brush Radial(glm::vec2 centre, float radius, Rgba inner, Rgba outer);

class Paint {
public:
    Paint(int width, int height);
    int width() const { return _w; }
    int height() const { return _h; }

    // The shape in the brush's colours over what is there.
    void Fill(const Sdf& shape, const Brush& brush);
    // The part of the shape inside `clip`.
    void FillClipped(const Sdf& shape, const Sdf& clip, const Brush& brush);
    // A band of `width` pixels centred on the shape's edge.
    void Stroke(const Sdf& shape, float width, const Brush& brush);
    // The shape moved by `offset` with its edge blurred over about `blur` pixels, in `color`.
    void Shadow(const Sdf& shape, Rgba color, glm::vec2 offset, float blur);
    // Everything painted so far, its alpha multiplied by the coverage of `keep`.
    void Mask(const Sdf& keep);

    // 8-bit RGBA rows, top row first. Clear pixels take the colour of their nearest painted neighbours,
    // so scaled sprites show no dark fringe.
    std::vector<uint8_t> Pixels() const;

private:
    void Blend(int x, int y, const Rgba& c, float coverage);
    std::vector<glm::vec4> _px;  // premultiplied
    int _w, _h;
};

}  // namespace Tools
