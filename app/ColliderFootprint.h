#pragma once
// Where a collider stands on the ground: the convex outline of its shape seen from above (world x, z)
// and the heights it spans. The automatic player plans its drives around these and judges by them what
// fits through the hole's opening.
#include <vector>

#include <glm/glm.hpp>

namespace Engine {
class Collider;
}

struct ColliderFootprint {
    std::vector<glm::vec2> outline;  // world (x, z), counter-clockwise, convex; empty for no shape
    float bottom = 0, top = 0;       // world heights, metres

    // The footprint of a collider as its object stands now. Spheres and capsule caps are taken as
    // polygons of 16 sides around their circles.
    static ColliderFootprint Of(const Engine::Collider& collider);
    // The convex hull of points (Andrew's monotone chain); duplicates and collinear points drop out.
    static std::vector<glm::vec2> Hull(std::vector<glm::vec2> points);

    // Metres from the point to the outline; 0 inside it.
    float DistanceTo(glm::vec2 point) const;
    // The farthest point of the outline from `centre`, in metres.
    float ReachFrom(glm::vec2 centre) const;
};
