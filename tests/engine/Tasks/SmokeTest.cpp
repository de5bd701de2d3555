/*
 * Runs one short path through delays, nested awaits, a subject wait and a dropped task, all driven
 * by a manual clock.
 */
#include <gtest/gtest.h>

#include "engine/Core/Clock.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Rx/Subject.h"
#include "engine/Tasks/Tasks.h"

using namespace Engine;

namespace {
Task<int> Twice(int v) {
    co_await Delay(100);
    co_return v * 2;
}
Task<> Outer(int& out, CancellationToken token) {
    out = co_await Twice(21);
    co_await NextFrame(token);
    out += 1;
}
}  // namespace

TEST(TasksSmoke, DelayAndAwait) {
    ManualClock clock;
    FrameLoop loop(clock);
    int out = 0;
    CancellationTokenSource cts;
    auto t = Outer(out, cts.Token());
    Subject<int> s;
    auto first = FirstValueAsync(s.AsObservable());
    s.OnNext(5);
    EXPECT_EQ(first.Result(), 5);
    EXPECT_FALSE(t.IsCompleted());
    // Ten frames of 0.05 s make 0.5 s, enough for the 100 ms delay and the extra frame NextFrame
    // needs.
    for (int i = 0; i < 10; ++i) {
        clock.Advance(0.05);
        loop.RunFrame();
    }
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    // Twice returns 42, and the line after NextFrame adds 1.
    EXPECT_EQ(out, 43);
    auto pending = Outer(out, cts.Token());
    pending.Forget();
    EXPECT_EQ(SecondsToMilliseconds(0.0025f), 2);
}
