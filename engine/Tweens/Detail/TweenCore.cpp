/*
 * Holds the playback logic shared by tweens and sequences. GotoTime is the centre: it turns an
 * absolute time into a loop and a position, runs startup once, applies the loops crossed on the
 * way and fires callbacks. Derived classes supply the cycle length and the actual change through
 * CycleDuration, Startup, Apply and RewindContent. Reaching the end resolves awaiting tasks as
 * succeeded, while a kill cancels those still waiting. User callbacks may kill the tween, so
 * killed is checked again after them wherever work remains.
 */
#include "engine/Tweens/Detail/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Core/FrameLoop.h"
#include "engine/Core/Log.h"
#include "engine/Tasks/TaskCompletionSource.h"

namespace Engine::Detail {

// One per pending AwaitCompletion call. The registration must be disposed when the wait ends, or a
// later cancellation could still kill the tween.
struct TweenCore::Waiter {
    TaskCompletionSource<> completion;
    CancellationRegistration registration;
};

TweenCore::TweenCore() = default;
TweenCore::~TweenCore() = default;

void TweenCore::SetTarget(const Object* target) {
    // Set even for a null target, which keeps "given a null target" apart from "never given one".
    _hasTarget = true;
    _target = target;
    _targetAlive = target ? target->AliveFlag() : nullptr;
}

// The delay counts once, not per loop, and loops of 0 counts as 1. Delay 0.5, cycle 2 and 3 loops
// give 6.5.
double TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + CycleDuration() * std::max(loops, 1);
}

float TweenCore::EaseAt(float t) const {
    if (customEase) return customEase(t);
    return EvaluateEase(ease, t);
}

// Exceptions are logged and swallowed, so a failing callback does not stop the move that fired it.
void TweenCore::Fire(std::function<void()>& callback, const char* what) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Exception(what, e);
    } catch (...) {
        Log::Error("unknown exception in {}", what);
    }
}

// Takes absolute time including the delay, clamped to the full duration. With fire false, values
// move and waiters resolve, but this tween's own callbacks stay silent.
void TweenCore::GotoTime(double time, bool fire) {
    if (killed) return;
    const double full = FullDuration();
    time = std::clamp(time, 0.0, full);
    _elapsed = time;
    if (time < full) complete = false;
    if (time < delay) return;  // still waiting out its delay
    // Startup waits until the delay has passed, so start values are those found when motion
    // begins. The flag is set first, so a startup that throws is not tried again.
    if (!_startupDone) {
        _startupDone = true;
        try {
            Startup();
        } catch (const std::exception& e) {
            Log::Exception("tween start", e);
        }
    }
    if (!_startFired) {
        _startFired = true;
        if (fire) Fire(callbacks.onStart, "tween start callback");
        if (killed) return;
    }
    const double cycleLength = CycleDuration();
    const double inner = time - delay;
    const int lastCycle = loops < 0 ? std::numeric_limits<int>::max() : std::max(loops, 1) - 1;
    int cycle;
    double position;
    // A cycle without length cannot be divided into; a finite tween goes straight to its last
    // loop.
    if (cycleLength <= 0) {
        cycle = loops < 0 ? _cycle : lastCycle;
        position = 0;
    } else {
        double whole = std::floor(inner / cycleLength);
        // Keeps the final instant inside the last loop. With delay 0.5, cycle 2 and 3 loops, time
        // 6.5 gives inner 6 and whole 3, but cycle stays 2 and position is 6 - 4 = 2, the loop's
        // end rather than the start of a fourth.
        if (whole >= lastCycle) {
            cycle = lastCycle;
            position = std::min(inner - double(lastCycle) * cycleLength, cycleLength);
        } else {
            cycle = static_cast<int>(whole);
            position = inner - whole * cycleLength;
        }
    }
    if (cycle < _cycle) {  // moved back across loops
        _cycle = cycle;
        _completedLoops = cycle;
        RewindContent();
    }
    // A large step may cross several loops. Each is applied to its full length so that its end
    // values and nested callbacks are not skipped. Only Restart rewinds between loops; the other
    // types carry on from where the loop ended.
    while (_cycle < cycle) {
        Apply(cycleLength, _cycle, fire);
        if (killed) return;
        ++_completedLoops;
        if (fire) Fire(callbacks.onStepComplete, "tween step callback");
        if (killed) return;
        ++_cycle;
        if (loopType == LoopType::Restart) RewindContent();
    }
    Apply(position, cycle, fire);
    if (killed) return;
    if (fire) Fire(callbacks.onUpdate, "tween update callback");
    if (killed) return;
    if (loops >= 0 && time >= full) ReachEnd(fire);
}

// Runs once per arrival at the end. It fires the last loop's step callback, which the loop in
// GotoTime does not cover, then onComplete. Waiters come last, so onComplete has run before their
// tasks succeed.
void TweenCore::ReachEnd(bool fire) {
    if (complete) return;
    complete = true;
    _completedLoops = std::max(loops, 1);
    if (fire) {
        Fire(callbacks.onStepComplete, "tween step callback");
        Fire(callbacks.onComplete, "tween complete callback");
    }
    ResolveWaiters(true);
}

void TweenCore::ResolveWaiters(bool succeeded) {
    // The list is taken out first, so a wait added while these are being resolved goes into a
    // fresh list and does not disturb the iteration.
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (auto& w : waiters) {
        w->registration.Dispose();
        if (succeeded)
            w->completion.TrySetResult();
        else
            w->completion.TrySetCanceled();
    }
}

// Leaves the startup and start flags alone: start values are not read again, and a looping
// sequence does not repeat its children's onStart.
void TweenCore::Rewind() {
    RewindContent();
    _elapsed = 0;
    _cycle = 0;
    _completedLoops = 0;
    complete = false;
}

// A completed tween does not play again until it is rewound or restarted.
void TweenCore::Play() {
    if (killed || complete || playing) return;
    playing = true;
    if (FrameLoop::HasCurrent()) holdFrame = FrameLoop::Current().FrameCount();
    Fire(callbacks.onPlay, "tween play callback");
}

void TweenCore::Pause() {
    if (killed || complete || !playing) return;
    playing = false;
    Fire(callbacks.onPause, "tween pause callback");
}

void TweenCore::Restart() {
    if (killed) return;
    Rewind();
    // Lets onStart fire again on the new run; the start values read the first time are kept.
    _startFired = false;
    playing = true;
    if (FrameLoop::HasCurrent()) holdFrame = FrameLoop::Current().FrameCount();
}

void TweenCore::Complete() {
    // An endless tween has no end to jump to. For others, GotoTime passes through the remaining
    // loops, so their step callbacks still fire.
    if (killed || complete || loops < 0) return;
    GotoTime(FullDuration(), true);
}

void TweenCore::Kill(bool completeFirst) {
    if (killed) return;
    if (completeFirst) Complete();
    // A callback run by Complete may already have killed the tween.
    if (killed) return;
    // Set before onKill, so a Kill from inside that callback returns at once. Waiters that
    // Complete resolved as succeeded are already gone from the list; the rest are cancelled.
    killed = true;
    playing = false;
    Fire(callbacks.onKill, "tween kill callback");
    KillChildren();
    ResolveWaiters(false);
}

// Like Kill but without onKill; a sequence uses it for its children. Waiters are still cancelled.
void TweenCore::KillSilently() {
    if (killed) return;
    killed = true;
    playing = false;
    KillChildren();
    ResolveWaiters(false);
}

void TweenCore::Release() {
    // Clearing the callbacks frees whatever they capture, which may include a pointer back to this
    // tween that would keep it alive.
    callbacks = Callbacks{};
    customEase = nullptr;
    DropWaiters();  // only left at shutdown: a kill or completion resolves them first
}

void TweenCore::DropWaiters() {
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (auto& w : waiters) w->registration.Dispose();
    // Dropping the sources abandons their tasks: waiting coroutines are destroyed unresumed.
}

Task<> TweenCore::AwaitCompletion(CancellationToken token) {
    // Completion is checked before killed, so a tween that finished and was killed afterwards
    // still counts as a success.
    if (complete) return Task<>::Completed();
    if (killed) return Task<>::FromCanceled();
    if (token.IsCancellationRequested()) {
        Kill(false);
        return Task<>::FromCanceled();
    }
    auto waiter = std::make_shared<Waiter>();
    auto task = waiter->completion.GetTask();
    if (token.CanBeCanceled()) {
        // A weak pointer, so a long-lived token does not keep the tween alive.
        std::weak_ptr<TweenCore> weak = shared_from_this();
        waiter->registration = token.Register([weak] {
            if (auto core = weak.lock()) core->Kill(false);
        });
    }
    _waiters.push_back(std::move(waiter));
    return task;
}

}  // namespace Engine::Detail
