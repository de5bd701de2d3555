#include "game/LevelTimer/LevelTimerService.h"

#include <algorithm>
#include <utility>

#include "engine/Core/FrameLoop.h"
#include "engine/Rx/Observables.h"
#include "game/Data/Entities/Level.h"
#include "game/Extensions/DisposableExtensions.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"

namespace Quorvel::LevelTimer {

namespace {
// Frame times are sums of float steps; a tick due within this of now is due now.
constexpr double Tolerance = 1e-6;

double Now() { return Engine::FrameLoop::Current().Time(); }
}  // namespace

LevelTimerService::LevelTimerService(GameRuntime::CurrentLevel& level, GameRuntime::LevelState& levelState,
                                     std::shared_ptr<GameRuntime::Abstract::IPauseService> pauseService,
                                     std::shared_ptr<Boosters::Abstract::IBoostersService> boostersService)
    : _level(level),
      _levelState(levelState),
      _pauseService(std::move(pauseService)),
      _boostersService(std::move(boostersService)) {}

LevelTimerService::~LevelTimerService() { StopTimer(); }

int LevelTimerService::LevelTimer() const {
    const auto* level = _level.Level();
    return level ? level->Timer() : 0;
}

void LevelTimerService::Init() { _time.SetValue(LevelTimer()); }

bool LevelTimerService::HasTimer() const {
    const auto* level = _level.Level();
    return level && level->UseTimer();
}

float LevelTimerService::GetRemainingTimePercentage() const {
    const int timer = LevelTimer();
    if (timer == 0) return 0.0f;
    return static_cast<float>(_time.Value()) / static_cast<float>(timer);
}

void LevelTimerService::StartTimer() {
    // A second start replaces the first run and its watches.
    StopTimer();
    RunTicks(Now() + 1.0);

    using GameRuntime::LevelStatus;
    auto halted = Engine::Observables::CombineLatest(
                      Engine::Observables::CombineLatest(_pauseService->IsPaused().AsObservable(),
                                                         _boostersService->IsUsingBooster().AsObservable(),
                                                         [](bool paused, bool usingBooster) { return paused || usingBooster; }),
                      _levelState.State().AsObservable(),
                      [](bool halt, LevelStatus status) {
                          return halt || status == LevelStatus::Passed || status == LevelStatus::Failed;
                      })
                      .DistinctUntilChanged();

    _pauseSubscription = Quorvel::Extensions::AddTo(halted.Where([](const bool& h) { return h; }).Subscribe([this](const bool&) {
        PauseTimer();
    }), *this);
    // The signal's first value is the state at this call: a first false is the
    // running countdown itself, not a resume; a first true is a real halt, and the
    // false that ends it resumes.
    auto firstSeen = std::make_shared<bool>(false);
    _resumeSubscription = Quorvel::Extensions::AddTo(halted.Subscribe([this, firstSeen](const bool& halt) {
        if (!*firstSeen) {
            *firstSeen = true;
            if (!halt) return;
        }
        if (!halt) ResumeTimer();
    }), *this);
}

void LevelTimerService::StopTimer() {
    CancelTicks();
    if (_pauseSubscription) {
        _pauseSubscription->Dispose();
        _pauseSubscription.reset();
    }
    if (_resumeSubscription) {
        _resumeSubscription->Dispose();
        _resumeSubscription.reset();
    }
}

void LevelTimerService::Dispose() {
    StopTimer();
    Lifetime::Dispose();
}

void LevelTimerService::RunTicks(double firstTickAt) {
    CancelTicks();
    _resumeTickDue = false;
    _nextTickAt = firstTickAt;
    _ticks = Engine::Observables::EveryUpdate().Subscribe([this](const Engine::Unit&) { OnFrame(); });
}

void LevelTimerService::CancelTicks() {
    if (_ticks) {
        auto ticks = std::move(_ticks);
        _ticks.reset();
        ticks->Dispose();
    }
}

void LevelTimerService::OnFrame() {
    // Each due tick of this frame, in order; a tick that expires the countdown (or a
    // halt raised by a tick's listener) ends the run.
    while (_ticks && Now() + Tolerance >= _nextTickAt) {
        _nextTickAt += 1.0;
        Tick();
        // After a resume's tick the countdown goes on only while time is left (a
        // countdown without a timer is already below 0 and stops there).
        if (std::exchange(_resumeTickDue, false) && _time.Value() <= 0) CancelTicks();
    }
}

void LevelTimerService::Tick() {
    _time.SetValue(_time.Value() - 1);
    if (_time.Value() == 0) {
        CancelTicks();
        _isTimerExpired.SetValue(true);
    }
}

void LevelTimerService::PauseTimer() {
    if (!_ticks) return;  // already halted, expired or stopped
    _remainingTimeBeforePause = std::clamp(_nextTickAt - Now(), 0.0, 1.0);
    CancelTicks();
}

void LevelTimerService::ResumeTimer() {
    if (_isTimerExpired.Value() || _ticks) return;
    RunTicks(Now() + _remainingTimeBeforePause);
    _resumeTickDue = true;
}

}  // namespace Quorvel::LevelTimer
