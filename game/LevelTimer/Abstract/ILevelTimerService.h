#pragma once
// The level countdown: one per level, made on the first request after a level reset
// and disposed by the next one. The timer display sets its starting value (Init) and
// redraws on Time; the in-level screen starts it when its intro ends; the level state
// watches IsTimerExpired on a timed level.
#include "engine/Rx/IReadOnlyReactiveProperty.h"
#include "game/Abstract/ILifetime.h"

namespace Quorvel::LevelTimer::Abstract {

class ILevelTimerService : public virtual Quorvel::Abstract::ILifetime {
public:
    // The remaining whole seconds; 0 until Init. On a level without a timer a started
    // countdown goes below 0 and never expires.
    virtual const Engine::IReadOnlyReactiveProperty<int>& Time() const = 0;
    // True once a tick has left Time at exactly 0.
    virtual const Engine::IReadOnlyReactiveProperty<bool>& IsTimerExpired() const = 0;
    // Time = the level's Timer.
    virtual void Init() = 0;
    // Starts counting down; once per level.
    virtual void StartTimer() = 0;
    // Ends the ticking and the halt watches (called by Dispose).
    virtual void StopTimer() = 0;
    // The level's UseTimer.
    virtual bool HasTimer() const = 0;
    // Time / the level's Timer, a fraction from 1 down to 0; 0 when Timer is 0.
    virtual float GetRemainingTimePercentage() const = 0;
};

}  // namespace Quorvel::LevelTimer::Abstract
