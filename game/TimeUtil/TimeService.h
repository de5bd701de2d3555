#pragma once
// Counts minutes of play on game time (which stops while the app is in the
// background) and decides when a session begins: a return to the app after more than
// the session break (minutes, strictly greater) sets SessionMinutes back to 0. The
// first app-pause notice after Start is skipped (the platform's start-up "false").
// The total is saved at every counted minute, before SessionMinutes publishes.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "engine/Core/CancellationToken.h"
#include "engine/Rx/Disposable.h"
#include "engine/Rx/ReactiveProperty.h"
#include "engine/Tasks/Task.h"
#include "game/Abstract/Lifetime.h"
#include "game/Save/Abstract/ISaveService.h"
#include "game/TimeUtil/Abstract/ITimeService.h"

namespace Quorvel::TimeUtil {

class TimeService : public Quorvel::Abstract::Lifetime, public Abstract::ITimeService {
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    // `now` reads the device clock for break lengths; tests pass their own.
    TimeService(std::shared_ptr<Save::Abstract::ISaveService> saveService, float sessionBreakTime, WallClock now = {});

    const Engine::IReadOnlyReactiveProperty<int>& SessionMinutes() const override { return _sessionMinutes; }
    const Engine::IReadOnlyReactiveProperty<int>& TotalMinutes() const override { return _totalMinutes; }
    void Start() override;
    void StartTrackingSeconds() override;
    int StopTrackingSeconds() override;

    // Counts one per second on a one-second interval until the token is cancelled,
    // then completes with the count (the cancellation is no error). Unused by the game.
    Engine::Task<int> GetSecondsTracker(Engine::CancellationToken token);

private:
    void TrackMinute();
    void TrackApplicationPause(bool isPaused);

    std::shared_ptr<Save::Abstract::ISaveService> _saveService;
    float _sessionBreakTime;
    Engine::ReactiveProperty<int> _sessionMinutes{0};
    Engine::ReactiveProperty<int> _totalMinutes{0};
    // Nothing until the first trip to the background: the earliest date, so the
    // return always counts as a break.
    std::optional<std::chrono::system_clock::time_point> _pauseTime;
    int _seconds = 0;
    Engine::Disposable _secondsTracker;
    WallClock _now;
};

}  // namespace Quorvel::TimeUtil
