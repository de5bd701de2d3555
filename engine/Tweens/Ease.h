#pragma once
// Easing curves: each maps the normalised time t in [0, 1] to progress, 0 at 0 and
// 1 at 1 (Back and Elastic overshoot in between).
namespace Engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

float EvaluateEase(Ease ease, float t);

}  // namespace Engine
