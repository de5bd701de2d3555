#pragma once
// Frame-loop waits, each a Task that ends at a wait point of the frame loop:
//
//   phase 5 (WaitUpdate): Delay, DelayRealtime, DelayFrames, NextFrame, Yield,
//                         WaitUntil, WaitWhile
//   phase 11 (EndOfFrame): EndOfFrame
//
// Delay(ms) waits ms of game time counted from the call: it ends at the first wait
// update point at which that much game time has passed (0 ends at the next update
// point; negative is an argument error, std::out_of_range naming "milliseconds").
// DelayRealtime counts real time. NextFrame ends at the wait update point of a later
// frame than the one it was called in, never the same one; Yield at the next wait
// update point, which is in the same frame when called before phase 5. WaitUntil and
// WaitWhile first test their condition at the next update point; an exception from
// the condition faults the wait. EndOfFrame ends at the next end-of-frame point.
//
// Cancelling the token ends the wait at once, inside Cancel: the waiting coroutine
// resumes there with OperationCanceledException. A token cancelled before the call
// gives a task that is already cancelled. Waits still pending when the frame loop is
// destroyed are dropped, and the coroutines waiting on them are destroyed unresumed.
#include <chrono>
#include <functional>

#include "engine/Core/CancellationToken.h"
#include "engine/Tasks/Task.h"

namespace Engine {

Task<> Delay(int milliseconds, CancellationToken token = {});
Task<> Delay(std::chrono::milliseconds span, CancellationToken token = {});
Task<> DelayRealtime(int milliseconds, CancellationToken token = {});
Task<> DelayRealtime(std::chrono::milliseconds span, CancellationToken token = {});
// Ends at the wait update point `frames` frames after the current one (0 = Yield).
Task<> DelayFrames(int frames, CancellationToken token = {});
Task<> NextFrame(CancellationToken token = {});
Task<> Yield(CancellationToken token = {});
Task<> EndOfFrame(CancellationToken token = {});
Task<> WaitUntil(std::function<bool()> condition, CancellationToken token = {});
Task<> WaitWhile(std::function<bool()> condition, CancellationToken token = {});

}  // namespace Engine
