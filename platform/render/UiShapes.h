#pragma once
// The shapes of UI images, in the unit square of the image's rectangle (0,0 lower left, 1,1 upper
// right), which is also where the sprite's texture coordinates go. Pure functions, no drawing.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/ui/Image.h"

namespace Render {

class UiShapes {
public:
    struct Vertex {
        glm::vec2 at;  // in the unit square of the rectangle
        glm::vec2 uv;  // in the sprite
    };

    // Triangles covering the filled share of the rectangle, texture coordinates equal to positions.
    // Horizontal and vertical fills grow from their origin edge; radial ones sweep `amount` of their
    // range (90, 180 or 360 degrees) around the corner, edge middle or centre the origin names, in the
    // square's own coordinates.
    static void Filled(Engine::Image::FillMethod method, int origin, bool clockwise, float amount,
                       std::vector<Vertex>& triangles);
    // Nine patches: corners keep their size (`corner`, a share of the rectangle per axis, at most half)
    // and show `border` of the sprite (a share of it per axis); edges and the middle stretch.
    static void Sliced(glm::vec2 corner, glm::vec2 border, std::vector<Vertex>& triangles);
    static void Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                     std::vector<Vertex>& triangles);
    // The rectangle with quarter-circle corners of `radius` (a share of it per axis, at most half, so
    // a radius of half the shorter side gives a pill), each corner of `segments` straight pieces.
    static void RoundedRect(glm::vec2 radius, int segments, std::vector<Vertex>& triangles);
};

}  // namespace Render
