/*
 * Turns normalised time into eased progress by writing out curves and deriving the in and in-out
 * forms from them by mirroring and halving. EvaluateEase settles both ends first, so the curve
 * formulas run only between 0 and 1. InSine and InOutSine are written directly with a cosine
 * instead. No state is kept, so the result depends on the arguments alone.
 */
#include "engine/Tweens/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {
constexpr float Pi = std::numbers::pi_v<float>;
// In the out form this makes the curve peak at about 1.1 near x = 0.58; a larger value overshoots
// further.
constexpr float BackOvershoot = 1.70158f;
constexpr float ElasticPeriod = 0.3f;

// Four parabolas share the steepness n, which equals d * d, so neighbouring pieces meet at 1: at t
// = 1 / d the first gives 1 and the second 0.25 + 0.75. Changing n, d or a single offset breaks
// the joins.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The shift s is a quarter period, so the sine is -1 at t = 0 and the curve starts at 0. At t = 1
// the decaying wave would still leave about 0.0005, which the second guard removes.
float OutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = ElasticPeriod / 4;
    return std::pow(2.f, -10 * t) * std::sin((t - s) * (2 * Pi) / ElasticPeriod) + 1;
}

// In and in-out forms derived from an out curve, so each shape is written once.
template <class Out>
float InFrom(Out out, float t) { return 1 - out(1 - t); }
template <class Out>
float InOutFrom(Out out, float t) {
    // Each half runs the out curve at double speed and half height: with outQuad, t = 0.25 gives
    // (1 - 0.75) / 2 = 0.125 and t = 0.75 gives 0.875.
    return t < 0.5f ? (1 - out(1 - 2 * t)) / 2 : (1 + out(2 * t - 1)) / 2;
}
}  // namespace

float EvaluateEase(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    auto outSine = [](float x) { return std::sin(x * Pi / 2); };
    auto outQuad = [](float x) { return 1 - (1 - x) * (1 - x); };
    auto outCubic = [](float x) { return 1 - std::pow(1 - x, 3.f); };
    auto outQuart = [](float x) { return 1 - std::pow(1 - x, 4.f); };
    auto outQuint = [](float x) { return 1 - std::pow(1 - x, 5.f); };
    // Without the guard the curve would end at 1 - 1/1024 instead of 1.
    auto outExpo = [](float x) { return x >= 1 ? 1.f : 1 - std::pow(2.f, -10 * x); };
    auto outCirc = [](float x) { return std::sqrt(1 - (1 - x) * (1 - x)); };
    auto outBack = [](float x) {
        float y = x - 1;
        return 1 + y * y * ((BackOvershoot + 1) * y + BackOvershoot);
    };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * Pi / 2);
        case Ease::OutSine: return outSine(t);
        case Ease::InOutSine: return (1 - std::cos(Pi * t)) / 2;
        case Ease::InQuad: return InFrom(outQuad, t);
        case Ease::OutQuad: return outQuad(t);
        case Ease::InOutQuad: return InOutFrom(outQuad, t);
        case Ease::InCubic: return InFrom(outCubic, t);
        case Ease::OutCubic: return outCubic(t);
        case Ease::InOutCubic: return InOutFrom(outCubic, t);
        case Ease::InQuart: return InFrom(outQuart, t);
        case Ease::OutQuart: return outQuart(t);
        case Ease::InOutQuart: return InOutFrom(outQuart, t);
        case Ease::InQuint: return InFrom(outQuint, t);
        case Ease::OutQuint: return outQuint(t);
        case Ease::InOutQuint: return InOutFrom(outQuint, t);
        case Ease::InExpo: return InFrom(outExpo, t);
        case Ease::OutExpo: return outExpo(t);
        case Ease::InOutExpo: return InOutFrom(outExpo, t);
        case Ease::InCirc: return InFrom(outCirc, t);
        case Ease::OutCirc: return outCirc(t);
        case Ease::InOutCirc: return InOutFrom(outCirc, t);
        case Ease::InBack: return InFrom(outBack, t);
        case Ease::OutBack: return outBack(t);
        case Ease::InOutBack: return InOutFrom(outBack, t);
        case Ease::InElastic: return InFrom(OutElastic, t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOutFrom(OutElastic, t);
        case Ease::InBounce: return InFrom(OutBounce, t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOutFrom(OutBounce, t);
    }
    // Reached only by a value that matches no enumerator, which then behaves as Linear.
    return t;
}

}  // namespace Engine
