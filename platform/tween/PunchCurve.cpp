#include "platform/tween/PunchCurve.h"

#include <algorithm>
#include <cmath>

namespace Tween {

namespace {
// Peak k of the swing (0 the first, forward one); the rest before the first and after the last.
float Peak(int k, int vibrato, float elasticity) {
    if (k < 0 || k > vibrato) return 0.f;
    const float amplitude = 1.f - static_cast<float>(k) / static_cast<float>(vibrato + 1);
    return k % 2 == 0 ? amplitude : -amplitude * elasticity;
}
}  // namespace

float PunchCurve(int vibrato, float elasticity, float t) {
    vibrato = std::max(0, vibrato);
    elasticity = std::clamp(elasticity, 0.f, 1.f);
    if (!(t > 0.f) || t >= 1.f) return 0.f;
    const int steps = vibrato + 2;  // from rest to the first peak, between peaks, back to rest
    const float at = t * static_cast<float>(steps);
    const int step = std::min(static_cast<int>(at), steps - 1);
    const float within = at - static_cast<float>(step);
    const float from = Peak(step - 1, vibrato, elasticity), to = Peak(step, vibrato, elasticity);
    // Sine in-out between two peaks: the value turns smoothly at each peak.
    const float s = 0.5f - 0.5f * std::cos(within * 3.14159265f);
    return from + (to - from) * s;
}

}  // namespace Tween
