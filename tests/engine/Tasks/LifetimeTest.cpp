/*
 * Checks that a suspended coroutine frame is destroyed once the thing that could resume it is
 * gone: the frame loop, a completion source or a subject. Each body holds a Probe that counts its
 * own destruction, and sets a flag only after its suspension point. The first three tests close an
 * inner scope and then read both; the last covers frames that run to their end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Core/Clock.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Rx/Subject.h"
#include "engine/Tasks/Tasks.h"

using namespace Engine;

// A frame that can never resume must be destroyed, not leaked: its locals' destructors
// run and nothing after the suspension point does.
namespace {
struct Probe {
    int* destroyed;
    ~Probe() { ++*destroyed; }
};

Task<> Inner(int* destroyed, bool* ranOn) {
    Probe p{destroyed};
    co_await Delay(100000);
    *ranOn = true;
}

Task<> Outer(int* destroyed, bool* ranOn) {
    Probe p{destroyed};
    co_await Inner(destroyed, ranOn);
    *ranOn = true;
}
}  // namespace

TEST(TaskLifetime, PendingWaitsAreDestroyedWithTheirLoop) {
    int destroyed = 0;
    bool ranOn = false;
    Task<> kept;
    {
        // The loop refers to the clock, so the clock is declared first and destroyed last.
        ManualClock clock;
        FrameLoop loop(clock);
        kept = Outer(&destroyed, &ranOn);
        Outer(&destroyed, &ranOn).Forget();
        EndOfFrame().Forget();
        // One 0.1 s frame is far short of the 100000 ms delay, so both chains are still suspended
        // when the scope closes.
        clock.Advance(0.1);
        loop.RunFrame();
        EXPECT_EQ(destroyed, 0);
    }
    // Two calls of Outer, each with one Probe in its own frame and one in Inner's.
    EXPECT_EQ(destroyed, 4);
    EXPECT_FALSE(ranOn);
    EXPECT_TRUE(kept.IsCanceled());
}

TEST(TaskLifetime, ADroppedCompletionSourceDestroysItsWaiter) {
    int destroyed = 0;
    bool ranOn = false;
    Task<> task;
    {
        TaskCompletionSource<> source;
        // Passed as parameters, the pointers are copied into the coroutine frame; captures would
        // stay in the closure, which dies before source does.
        auto body = [](Task<> wait, int* d, bool* r) -> Task<> {
            Probe p{d};
            co_await wait;
            *r = true;
        };
        task = body(source.GetTask(), &destroyed, &ranOn);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(ranOn);
    EXPECT_TRUE(task.IsCanceled());
}

TEST(TaskLifetime, AWaitOnASubjectThatGoesAwayDoesNotLeak) {
    int destroyed = 0;
    bool ranOn = false;
    {
        Subject<int> subject;
        auto body = [](Observable<int> source, int* d, bool* r) -> Task<> {
            Probe p{d};
            co_await FirstValueAsync(source);
            *r = true;
        };
        body(subject.AsObservable(), &destroyed, &ranOn).Forget();
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(ranOn);
}

TEST(TaskLifetime, FinishedTasksFreeTheirFramesWhetherKeptOrDropped) {
    ManualClock clock;
    FrameLoop loop(clock);
    int destroyed = 0;
    bool ranOn = false;
    auto body = [](int* d, bool* r) -> Task<> {
        Probe p{d};
        co_await Yield();
        *r = true;
    };
    auto kept = body(&destroyed, &ranOn);
    (void)body(&destroyed, &ranOn);  // dropped at once, still runs
    loop.RunFrame();
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(ranOn);
    EXPECT_TRUE(kept.IsCompletedSuccessfully());
}
