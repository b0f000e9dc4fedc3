#pragma once
// A path through points for path tweens, walked at constant speed: the share of the way along it maps to
// the same share of its length, so a tween's ease alone decides how fast the target travels.
#include <vector>

#include <glm/glm.hpp>

namespace Tween {

enum class PathType {
    Linear,      // straight segments between the points
    CatmullRom,  // a smooth curve through every point
};

// Which axes a path tween moves; the others keep the target's own values.
enum class PathMode {
    Full3D,          // every axis
    TopDown2D,       // x and z: the target keeps its height
    Sidescroller2D,  // x and y: the target keeps its depth
};

class Path {
public:
    // `resolution`: samples per segment that measure a curved segment's length (1..100; more is closer).
    Path(std::vector<glm::vec3> points, PathType type, int resolution = 10);

    float length() const { return _lengths.empty() ? 0.f : _lengths.back(); }
    const std::vector<glm::vec3>& points() const { return _points; }
    // The point `share` (0..1) of the way along the path, by length.
    glm::vec3 PointAt(float share) const;
    // The point of segment `segment` (from point `segment` to the next) at curve parameter t (0..1).
    glm::vec3 SegmentPoint(int segment, float t) const;

private:
    std::vector<glm::vec3> _points;
    PathType _type;
    int _samples;  // per segment
    // Length along the path at every sample, the first one 0; sample i lies on segment i / _samples at
    // parameter (i % _samples) / _samples.
    std::vector<float> _lengths;
};

}  // namespace Tween
