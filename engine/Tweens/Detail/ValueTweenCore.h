#pragma once
// A tween of one value through a getter and a setter. The start value is read when
// the tween first runs (not when it is made); a relative tween's end is start + the
// given value. Exceptions from the getter or setter are logged and the tween goes on.
#include <cmath>
#include <functional>

#include "engine/Core/Log.h"
#include "engine/Core/Math.h"
#include "engine/Tweens/Detail/TweenCore.h"

namespace Engine::Detail {

template <class T>
struct TweenValueTraits {
    static T Lerp(const T& a, const T& b, float e) { return a + (b - a) * e; }
    static T Add(const T& a, const T& b) { return a + b; }
};
template <>
struct TweenValueTraits<double> {
    static double Lerp(double a, double b, float e) { return a + (b - a) * double(e); }
    static double Add(double a, double b) { return a + b; }
};
template <>
struct TweenValueTraits<int> {
    static int Lerp(int a, int b, float e) { return static_cast<int>(std::lround(double(a) + double(b - a) * double(e))); }
    static int Add(int a, int b) { return a + b; }
};
template <>
struct TweenValueTraits<Color> {
    static Color Lerp(const Color& a, const Color& b, float e) {
        return Color{a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
    }
    static Color Add(const Color& a, const Color& b) { return Color{a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
};

template <class T>
class ValueTweenCore : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    // Custom shape between start and end at eased progress e (jumps, paths).
    using Interpolator = std::function<T(const T& start, const T& end, float e)>;
    // Adjusts start and end once they are known (shortest-way rotation).
    using StartupHook = std::function<void(T& start, T& end)>;

    ValueTweenCore(Getter getter, Setter setter, T endValue, double duration)
        : _getter(std::move(getter)), _setter(std::move(setter)), _endParam(std::move(endValue)), _duration(duration) {}

    double CycleDuration() const override { return _duration; }
    void SetInterpolator(Interpolator f) { _interpolate = std::move(f); }
    void SetStartupHook(StartupHook f) { _startupHook = std::move(f); }
    const T& StartValue() const { return _start; }
    const T& EndValue() const { return _end; }

    void Release() override {
        TweenCore::Release();
        _getter = nullptr;
        _setter = nullptr;
        _interpolate = nullptr;
        _startupHook = nullptr;
    }

protected:
    void Startup() override {
        _start = _getter ? _getter() : T{};
        _end = relative ? TweenValueTraits<T>::Add(_start, _endParam) : _endParam;
        if (_startupHook) _startupHook(_start, _end);
    }

    void Apply(double position, int cycle, bool) override {
        float t = _duration > 0 ? static_cast<float>(position / _duration) : 1.f;
        if (loopType == LoopType::Yoyo && (cycle & 1)) t = 1 - t;
        Set(t);
    }

    void RewindContent() override {
        if (StartupDone()) Set(0);
    }

private:
    void Set(float t) {
        if (!_setter) return;
        float e = t <= 0 ? 0.f : t >= 1 ? 1.f : EaseAt(t);
        try {
            _setter(_interpolate ? _interpolate(_start, _end, e) : TweenValueTraits<T>::Lerp(_start, _end, e));
        } catch (const std::exception& ex) {
            Log::Exception("tween setter", ex);
        }
    }

    Getter _getter;
    Setter _setter;
    Interpolator _interpolate;
    StartupHook _startupHook;
    T _endParam;
    T _start{};
    T _end{};
    double _duration;
};

}  // namespace Engine::Detail
