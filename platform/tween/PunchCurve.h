#pragma once
// The shape of a punch: the value leaves its start towards start + strength, swings back past the start
// `vibrato` times, each swing weaker than the one before, and comes to rest on the start.
namespace Tween {

// The share of the strength at `t` (0..1 of the punch's time). The swing peaks fall at equal steps of
// time: t = 1/(vibrato + 2) is the first peak at exactly 1; swing k (k = 1..vibrato) reaches
// (1 - k/(vibrato + 1)), on the far side of the start for odd k, scaled there by `elasticity` (0: the
// value never passes its start, 1: it swings as far back as forward). The value is 0 at t = 0 and t = 1.
float PunchCurve(int vibrato, float elasticity, float t);

}  // namespace Tween
