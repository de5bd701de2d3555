#pragma once
// The play-time tracker: minutes of the current session and of all sessions, and
// the seconds of one level attempt.
#include "engine/Rx/IReadOnlyReactiveProperty.h"
#include "game/Abstract/ILifetime.h"

namespace Quorvel::TimeUtil::Abstract {

class ITimeService : public virtual Quorvel::Abstract::ILifetime {
public:
    virtual const Engine::IReadOnlyReactiveProperty<int>& SessionMinutes() const = 0;
    virtual const Engine::IReadOnlyReactiveProperty<int>& TotalMinutes() const = 0;
    // Loads the total, starts counting minutes and watching for breaks. Once per run.
    virtual void Start() = 0;
    // Counts the seconds of a level attempt from zero, ending any count still running.
    virtual void StartTrackingSeconds() = 0;
    // Ends the count and returns it (0 when none was ever started).
    virtual int StopTrackingSeconds() = 0;
};

}  // namespace Quorvel::TimeUtil::Abstract
