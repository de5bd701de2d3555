/*
 * Turns each wait into a predicate that the frame scheduler polls at a wait point until it holds.
 * ScheduleWait ties that predicate to a completion source, which is ended either by the scheduled
 * step or by the token's callback, whichever comes first. The public functions differ only in wait
 * point, predicate and argument checks. Time and frame targets are fixed at the call, so a step
 * merely compares them with the loop's current values.
 */
#include "engine/Tasks/Waits.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Core/FrameLoop.h"
#include "engine/Rx/FrameScheduler.h"
#include "engine/Tasks/TaskCompletionSource.h"

namespace Engine {
namespace {

// One pending wait: owned by its scheduled step; the token's callback only refers to it.
struct WaitOperation {
    TaskCompletionSource<> completion;
    CancellationRegistration registration;
    FrameScheduler::Handle step;
};

Task<> ScheduleWait(WaitPoint point, const CancellationToken& token, std::function<bool()> ready) {
    if (token.IsCancellationRequested()) return Task<>::FromCanceled();
    auto& scheduler = FrameScheduler::Current();
    auto op = std::make_shared<WaitOperation>();
    auto task = op->completion.GetTask();
    // The step's capture is the lasting strong reference to op. When the scheduler drops the step
    // unfinished, the completion source goes with it and the task is abandoned.
    op->step = scheduler.Schedule(point, [op, ready = std::move(ready)]() -> bool {
        bool done = false;
        try {
            done = ready();
        } catch (...) {
            // Dispose comes before completing, because completing runs the awaiting coroutine
            // inside this call and that coroutine may itself cancel the token.
            op->registration.Dispose();
            op->completion.TrySetException(std::current_exception());
            return true;
        }
        if (!done) return false;
        op->registration.Dispose();
        op->completion.TrySetResult();
        return true;
    });
    if (token.CanBeCanceled()) {
        // A strong capture would let the token keep op alive after its step is gone, leaving the
        // task pending instead of abandoned.
        std::weak_ptr<WaitOperation> weak = op;
        op->registration = token.Register([weak] {
            // The locked pointer also keeps the completion alive if Cancel releases the step and
            // its capture.
            if (auto o = weak.lock()) {
                o->step.Cancel();
                o->completion.TrySetCanceled();
            }
        });
    }
    return task;
}

void CheckNotNegative(long long value, const char* name) {
    if (value < 0) throw std::out_of_range(std::string(name) + " must not be negative (got " + std::to_string(value) + ")");
}

Task<> TimeWait(long long milliseconds, bool realtime, const CancellationToken& token) {
    // This is not a coroutine, so the exception reaches the caller directly, even when the token
    // is already cancelled.
    CheckNotNegative(milliseconds, "milliseconds");
    auto& loop = FrameLoop::Current();
    const double due = (realtime ? loop.RealTime() : loop.Time()) + milliseconds / 1000.0;
    return ScheduleWait(WaitPoint::WaitUpdate, token, [&loop, due, realtime] {
        double now = realtime ? loop.RealTime() : loop.Time();
        // The epsilon accepts a clock that lands a rounding error short of due, which would
        // otherwise cost an extra frame.
        return now + FrameScheduler::TimeEpsilon >= due;
    });
}

}  // namespace

Task<> Delay(int milliseconds, CancellationToken token) { return TimeWait(milliseconds, false, token); }
Task<> Delay(std::chrono::milliseconds span, CancellationToken token) { return TimeWait(span.count(), false, token); }
Task<> DelayRealtime(int milliseconds, CancellationToken token) { return TimeWait(milliseconds, true, token); }
Task<> DelayRealtime(std::chrono::milliseconds span, CancellationToken token) {
    return TimeWait(span.count(), true, token);
}

Task<> DelayFrames(int frames, CancellationToken token) {
    CheckNotNegative(frames, "frames");
    auto& loop = FrameLoop::Current();
    const auto target = loop.FrameCount() + frames;
    return ScheduleWait(WaitPoint::WaitUpdate, token, [&loop, target] { return loop.FrameCount() >= target; });
}

Task<> NextFrame(CancellationToken token) {
    auto& loop = FrameLoop::Current();
    const auto called = loop.FrameCount();
    // Strictly greater, unlike DelayFrames: called in frame 10, it fails throughout frame 10 and
    // holds from 11.
    return ScheduleWait(WaitPoint::WaitUpdate, token, [&loop, called] { return loop.FrameCount() > called; });
}

Task<> Yield(CancellationToken token) {
    return ScheduleWait(WaitPoint::WaitUpdate, token, [] { return true; });
}

Task<> EndOfFrame(CancellationToken token) {
    return ScheduleWait(WaitPoint::EndOfFrame, token, [] { return true; });
}

Task<> WaitUntil(std::function<bool()> condition, CancellationToken token) {
    // Rejected here, since calling an empty function at the first poll would throw and fault the
    // task instead.
    if (!condition) throw std::invalid_argument("condition");
    return ScheduleWait(WaitPoint::WaitUpdate, token, std::move(condition));
}

Task<> WaitWhile(std::function<bool()> condition, CancellationToken token) {
    if (!condition) throw std::invalid_argument("condition");
    return ScheduleWait(WaitPoint::WaitUpdate, token, [condition = std::move(condition)] { return !condition(); });
}

}  // namespace Engine
