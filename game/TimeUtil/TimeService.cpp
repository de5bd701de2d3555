/*
 * Turns one-minute ticks and pause notices into two published counters, and one-second ticks into
 * a plain count. Start loads the stored total and ties both of its subscriptions to the service's
 * lifetime, which matters because their handlers capture this. The clock passed in measures just
 * the length of an absence; the rest counts ticks.
 */
#include "game/TimeUtil/TimeService.h"

#include "engine/Platform/Platform.h"
#include "engine/Rx/Observables.h"
#include "engine/Tasks/TaskCompletionSource.h"
#include "game/Extensions/DisposableExtensions.h"

namespace Quorvel::TimeUtil {

using Extensions::AddTo;

TimeService::TimeService(std::shared_ptr<Save::Abstract::ISaveService> saveService, float sessionBreakTime, WallClock now)
    : _saveService(std::move(saveService)),
      _sessionBreakTime(sessionBreakTime),
      _now(now ? std::move(now) : WallClock([] { return std::chrono::system_clock::now(); })) {
    if (!_saveService) throw std::invalid_argument("argument 'saveService' is null");
}

void TimeService::Start() {
    _totalMinutes.SetValue(_saveService->Read("TotalMin", 0));
    _sessionMinutes.SetValue(0);
    AddTo(Engine::Observables::Interval(60.0).Subscribe([this](const long&) { TrackMinute(); }), this);
    AddTo(Engine::Platform::OnApplicationPause().Skip(1).Subscribe([this](const bool& paused) { TrackApplicationPause(paused); }),
          this);
}

void TimeService::TrackMinute() {
    _totalMinutes.SetValue(_totalMinutes.Value() + 1);
    _saveService->Write("TotalMin", _totalMinutes.Value());
    _saveService->Save();
    _sessionMinutes.SetValue(_sessionMinutes.Value() + 1);
}

void TimeService::TrackApplicationPause(bool isPaused) {
    auto now = _now();
    if (isPaused) {
        _pauseTime = now;
        return;
    }
    bool isBreak = true;
    if (_pauseTime) {
        // Fractions of a minute are kept: with a break of 10, 600 seconds away gives 10.0 and the
        // session goes on, while 630 gives 10.5 and resets it.
        double minutes = std::chrono::duration<double, std::ratio<60>>(now - *_pauseTime).count();
        isBreak = minutes > static_cast<double>(_sessionBreakTime);
    }
    if (isBreak) _sessionMinutes.SetValue(0);
}

void TimeService::StartTrackingSeconds() {
    // StopTrackingSeconds leaves the pointer set, so this also runs after a finished count and
    // takes its dead subscription out of the lifetime's collection.
    if (_secondsTracker) {
        LifetimeDisposable().Remove(_secondsTracker);  // disposes it
        _secondsTracker->Dispose();
    }
    _seconds = 0;
    _secondsTracker = AddTo(Engine::Observables::Interval(1.0).Subscribe([this](const long&) { ++_seconds; }), this);
}

int TimeService::StopTrackingSeconds() {
    // _seconds keeps its value, so a second call returns the same number until the next start
    // zeroes it.
    if (_secondsTracker) _secondsTracker->Dispose();
    return _seconds;
}

Engine::Task<int> TimeService::GetSecondsTracker(Engine::CancellationToken token) {
    auto completion = std::make_shared<Engine::TaskCompletionSource<int>>();
    // Shared by the tick and cancellation handlers, as it must outlive this call. Neither captures
    // this, so disposing the service does not end the count.
    auto count = std::make_shared<int>(0);
    auto ticks = Engine::Observables::Interval(1.0).Subscribe([count](const long&) { ++*count; });
    token.Register([completion, count, ticks] {
        ticks->Dispose();
        completion->TrySetResult(*count);
    }).Release();
    return completion->GetTask();
}

}  // namespace Quorvel::TimeUtil
