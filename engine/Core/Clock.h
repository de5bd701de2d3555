#pragma once
// Wall-clock sources for the frame loop. The app uses SystemClock; tests use
// ManualClock and advance it by hand, one frame per step.
#include <chrono>

namespace Engine {

class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since an arbitrary origin; never decreases.
    virtual double Now() const = 0;
};

class SystemClock final : public IClock {
public:
    double Now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock final : public IClock {
public:
    double Now() const override { return _now; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now = 0;
};

}  // namespace Engine
