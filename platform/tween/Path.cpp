/*
 * Measures a path once, when it is built, and then answers where a given share of its length lies.
 * The constructor adds up the distances between samples taken with SegmentPoint; PointAt searches
 * that table and turns the distance back into a segment and a curve parameter for SegmentPoint.
 */
#include "platform/tween/Path.h"

#include <algorithm>

namespace Tween {

// A straight segment needs one sample. Three points on a curve at resolution 10 give 2 segments
// and 21 entries; fewer than two points leave the table empty and the length 0.
Path::Path(std::vector<glm::vec3> points, PathType type, int resolution)
    : _points(std::move(points)),
      _type(type),
      _samples(type == PathType::Linear ? 1 : std::clamp(resolution, 1, 100)) {
    if (_points.size() < 2) return;
    const int segments = static_cast<int>(_points.size()) - 1;
    _lengths.reserve(static_cast<size_t>(segments * _samples + 1));
    _lengths.push_back(0.f);
    glm::vec3 prev = _points.front();
    for (int s = 0; s < segments; ++s) {
        for (int i = 1; i <= _samples; ++i) {
            const glm::vec3 p = SegmentPoint(s, static_cast<float>(i) / static_cast<float>(_samples));
            _lengths.push_back(_lengths.back() + glm::distance(prev, p));
            prev = p;
        }
    }
}

// Needs at least one point; `segment` is clamped but `t` is not.
glm::vec3 Path::SegmentPoint(int segment, float t) const {
    const int last = static_cast<int>(_points.size()) - 1;
    segment = std::clamp(segment, 0, std::max(0, last - 1));
    const glm::vec3& p1 = _points[segment];
    const glm::vec3& p2 = _points[std::min(segment + 1, last)];
    if (_type == PathType::Linear) return p1 + (p2 - p1) * t;
    // The ends have no outer neighbour: one mirrored through the end point keeps the curve going straight
    // into its first and out of its last point.
    const glm::vec3 p0 = segment > 0 ? _points[segment - 1] : p1 * 2.f - p2;
    const glm::vec3 p3 = segment + 2 <= last ? _points[segment + 2] : p2 * 2.f - p1;
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

glm::vec3 Path::PointAt(float share) const {
    if (_points.empty()) return glm::vec3(0.f);
    if (_points.size() == 1 || length() <= 0.f) return _points.front();
    if (share <= 0.f) return _points.front();
    if (share >= 1.f) return _points.back();
    const float want = share * length();
    // The first sample at or beyond the distance wanted; the parameter is interpolated within the step.
    const auto it = std::lower_bound(_lengths.begin(), _lengths.end(), want);
    const int i = std::max(1, static_cast<int>(it - _lengths.begin()));
    const float a = _lengths[i - 1], b = _lengths[i];
    const float within = b > a ? (want - a) / (b - a) : 0.f;
    // Linear points at 0, 1 and 4 on one axis give lengths 0, 1, 4. A share of 0.5 wants 2, so i
    // is 2, `within` is 1/3 and param 1.33: a third into segment 1, which is 2.
    const float param = (static_cast<float>(i - 1) + within) / static_cast<float>(_samples);
    // Rounding can bring param up to the number of segments; the last segment then gets parameter
    // 1.
    const int segment = std::min(static_cast<int>(param), static_cast<int>(_points.size()) - 2);
    return SegmentPoint(segment, param - static_cast<float>(segment));
}

}  // namespace Tween
