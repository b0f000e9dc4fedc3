#pragma once
// The easing curves of tweens: each maps the share of a tween's time that has passed (0..1) to the share
// of the way its value has gone (0 at the start, 1 at the end; Back and Elastic overshoot in between).
namespace Tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased share for `t` (clamped to 0..1). Exactly 0 at t = 0 and exactly 1 at t = 1 for every ease,
// so a finished tween lands on its end value.
float Evaluate(Ease ease, float t);

}  // namespace Tween
