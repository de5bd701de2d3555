#pragma once
// The level countdown. Counts the level's seconds down in whole seconds of game time,
// halts while the game is paused, while a booster action runs and once the level is
// Passed or Failed, and expires when a tick leaves it at exactly 0.
//
// Everything is measured on game time: the ticks, the resume waits and the remainder
// of an interrupted second. The service keeps the game time of its next tick; a halt
// keeps what is left until then (a value in (0, 1], or the rest of a resume wait when
// the halt comes during one), and a resume waits exactly that long before the next
// tick, then ticks every second again while Time is above 0 (a countdown without a
// timer, already below 0, stops after that one tick). A long frame therefore cannot
// make the remainder wrong. A frame that passes several due ticks delivers each of them in
// that frame (the engine caps a frame's game time well below a second anyway).
//
// The halt signal is (paused OR booster running) OR (status Passed or Failed). The
// first value it shows at StartTimer is its current state: when that is false the
// countdown ticks and that first false is skipped; when it is true (a hint running as
// the intro ends) the countdown starts halted and resumes on the first real false.
//
// An expired countdown never ticks again. Dispose ends the ticking and the watches
// before the lifetime's own disposal (whose callback clears the provider's cache).
#include <memory>

#include "engine/Rx/Disposable.h"
#include "engine/Rx/ReactiveProperty.h"
#include "game/Abstract/Lifetime.h"
#include "game/Boosters/Abstract/IBoostersService.h"
#include "game/GameRuntime/Abstract/IPauseService.h"
#include "game/LevelTimer/Abstract/ILevelTimerService.h"

namespace Quorvel::GameRuntime {
class CurrentLevel;
class LevelState;
}  // namespace Quorvel::GameRuntime

namespace Quorvel::LevelTimer {

class LevelTimerService : public Quorvel::Abstract::Lifetime, public virtual Abstract::ILevelTimerService {
public:
    LevelTimerService(GameRuntime::CurrentLevel& level, GameRuntime::LevelState& levelState,
                      std::shared_ptr<GameRuntime::Abstract::IPauseService> pauseService,
                      std::shared_ptr<Boosters::Abstract::IBoostersService> boostersService);
    ~LevelTimerService() override;

    const Engine::IReadOnlyReactiveProperty<int>& Time() const override { return _time; }
    const Engine::IReadOnlyReactiveProperty<bool>& IsTimerExpired() const override { return _isTimerExpired; }
    void Init() override;
    void StartTimer() override;
    void StopTimer() override;
    bool HasTimer() const override;
    float GetRemainingTimePercentage() const override;
    void Dispose() override;

private:
    int LevelTimer() const;
    // Runs the per-frame check that ticks at _nextTickAt and every second after it.
    void RunTicks(double firstTickAt);
    void CancelTicks();
    void OnFrame();
    void Tick();
    void PauseTimer();
    void ResumeTimer();

    GameRuntime::CurrentLevel& _level;
    GameRuntime::LevelState& _levelState;
    std::shared_ptr<GameRuntime::Abstract::IPauseService> _pauseService;
    std::shared_ptr<Boosters::Abstract::IBoostersService> _boostersService;
    Engine::ReactiveProperty<int> _time{0};
    Engine::ReactiveProperty<bool> _isTimerExpired{false};
    // Game time of the next tick, while ticking or waiting.
    double _nextTickAt = 0;
    // What was left of the current second (or resume wait) when the countdown halted.
    double _remainingTimeBeforePause = 1;
    // The next tick ends a resume wait: after it the ticking goes on only above 0.
    bool _resumeTickDue = false;
    Engine::Disposable _ticks;
    Engine::Disposable _pauseSubscription;
    Engine::Disposable _resumeSubscription;
};

}  // namespace Quorvel::LevelTimer
