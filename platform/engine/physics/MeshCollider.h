#pragma once
// The convex hull of a mesh: one of the primitive meshes by name, or a list of points given in the
// asset. Only convex hulls are simulated; a concave mesh is taken as its hull.
#include <string>
#include <vector>

#include "platform/engine/physics/Collider.h"

namespace Engine {

class MeshCollider : public Collider {
public:
    // "Cube" (edge 1), "Sphere" (diameter 1), "Capsule" (height 2, radius 0.5, along y), "Cylinder"
    // (height 2, radius 0.5, along y), "Plane" (10 by 10 in x and z), "Quad" (1 by 1 in x and y).
    static const std::vector<glm::vec3>* PrimitivePoints(std::string_view mesh);

    const std::string& mesh() const { return _mesh; }
    // An unknown name logs an error and leaves the collider out of the simulation.
    void SetMesh(std::string name);
    const std::vector<glm::vec3>& points() const { return _points; }
    // Points of the hull in the object's units; they replace the named mesh when not empty.
    void SetPoints(std::vector<glm::vec3> points);

    ColliderShape shape() const override;

private:
    std::string _mesh = "Cube";
    std::vector<glm::vec3> _points;
};

}  // namespace Engine
