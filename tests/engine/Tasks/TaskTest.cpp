/*
 * Pins down when tasks resume and how they end, on an engine fixture whose frames the tests step
 * by hand. A body runs at once up to its first suspension; after that only a step, a Cancel or a
 * completed source moves it on, so each test starts its waits, steps a known amount of time and
 * then looks at the task. Frame numbers and phases are recorded where the exact resume point
 * matters. The last test needs no engine and checks the rounding of time conversions.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Rx/Rx.h"
#include "engine/Tasks/Tasks.h"

using namespace Engine;

namespace {
struct Tasks : ::testing::Test {
    Testing::EngineFixture engine;
    // The frame and phase in which a body resumed, compared as a pair.
    struct Stamp {
        std::int64_t frame;
        FramePhase phase;
        bool operator==(const Stamp&) const = default;
    };
    Stamp Now() const { return {engine.loop.FrameCount(), engine.loop.CurrentPhase()}; }
};

Task<int> Doubled(int v, int ms) {
    co_await Delay(ms);
    co_return v * 2;
}

// Suspends before throwing, so the fault arises in a later frame and not during the call.
Task<> Throws(int ms) {
    co_await Delay(ms);
    throw std::runtime_error("boom");
}
}  // namespace

TEST_F(Tasks, StartsEagerlyAndResumesAtTheWaitUpdatePoint) {
    std::vector<std::string> log;
    std::vector<Stamp> stamps;
    // The coroutine reaches its captures through the closure, so body must outlive the suspended
    // task; calling a temporary lambda here would leave them dangling.
    auto body = [&]() -> Task<int> {
        log.push_back("start");
        int v = co_await Doubled(21, 100);
        stamps.push_back(Now());
        co_await EndOfFrame();
        stamps.push_back(Now());
        co_return v;
    };
    auto task = body();
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));  // ran up to its first suspension
    EXPECT_FALSE(task.IsCompleted());
    engine.Steps(6, 0.02);  // 0.12 s
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 42);
    // The fifth frame brings game time to 5 x 0.02 = 0.10 s, which ends the 100 ms delay.
    // EndOfFrame then completes later in that same frame, and the sixth step is spare.
    EXPECT_EQ(stamps, (std::vector<Stamp>{{5, FramePhase::WaitUpdate}, {5, FramePhase::EndOfFrame}}));
}

TEST_F(Tasks, NextFrameNeverCompletesInTheFrameItWasCalled) {
    std::vector<std::int64_t> frames;
    auto body = [&]() -> Task<> {
        co_await Yield();  // now inside frame 1's wait update point
        frames.push_back(engine.loop.FrameCount());
        co_await NextFrame();
        frames.push_back(engine.loop.FrameCount());
        co_await EndOfFrame();  // frame 2, end of frame
        co_await NextFrame();
        frames.push_back(engine.loop.FrameCount());
    };
    auto task = body();
    engine.Steps(4);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    // Yield resumes in frame 1 and the first NextFrame in frame 2. The second one is called at the
    // very end of frame 2 and still waits for frame 3.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(Tasks, DelayCountsGameTimeFromTheCallAndZeroEndsAtTheNextUpdatePoint) {
    // A negative delay throws from the call itself, not through the returned task.
    EXPECT_THROW(Delay(-1), std::out_of_range);
    auto zero = Delay(0);
    EXPECT_FALSE(zero.IsCompleted());
    engine.Step();
    EXPECT_TRUE(zero.IsCompleted());
    auto second = Delay(1000);
    engine.loop.SetAppPaused(true);  // game time stops
    auto real = DelayRealtime(1000);
    // 1.25 s of real time passes the 1000 ms of the realtime delay, while the paused game time
    // adds nothing to the other.
    engine.Steps(5, 0.25);
    EXPECT_FALSE(second.IsCompleted());
    EXPECT_TRUE(real.IsCompleted());
    engine.loop.SetAppPaused(false);
    // Three steps give 0.75 s of game time; only the fourth reaches the full second.
    engine.Steps(3, 0.25);
    EXPECT_FALSE(second.IsCompleted());
    engine.Step(0.25);
    EXPECT_TRUE(second.IsCompleted());
}

TEST_F(Tasks, WaitUntilAndWaitWhileFirstTestAtTheNextUpdatePoint) {
    int tests = 0;
    bool flag = true;
    auto until = WaitUntil([&] {
        ++tests;
        return !flag;
    });
    auto whileFlag = WaitWhile([&] { return flag; });
    EXPECT_EQ(tests, 0);
    engine.Steps(2);
    // One test per frame and none at the call.
    EXPECT_EQ(tests, 2);
    flag = false;
    engine.Step();
    EXPECT_TRUE(until.IsCompletedSuccessfully());
    EXPECT_TRUE(whileFlag.IsCompletedSuccessfully());
    // An exception from the predicate ends the task as faulted and does not escape from the step.
    auto failing = WaitUntil([]() -> bool { throw std::runtime_error("test"); });
    engine.Step();
    EXPECT_TRUE(failing.IsFaulted());
}

TEST_F(Tasks, CancellingResumesTheWaiterInsideCancel) {
    CancellationTokenSource cts;
    bool inCancel = false;
    std::string outcome;
    auto body = [&](CancellationToken token) -> Task<> {
        try {
            co_await Delay(10000, token);
            outcome = "finished";
        } catch (const OperationCanceledException&) {
            // The flag is true only around the Cancel call, so this tells a synchronous resume
            // from one in a later frame.
            outcome = inCancel ? "cancelled inside Cancel" : "cancelled later";
            // Rethrowing makes the task end as canceled; a body that swallowed the exception would
            // end successfully.
            throw;
        }
    };
    auto task = body(cts.Token());
    engine.Step();
    inCancel = true;
    cts.Cancel();
    inCancel = false;
    EXPECT_EQ(outcome, "cancelled inside Cancel");
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_THROW(task.Result(), OperationCanceledException);
    EXPECT_TRUE(Delay(5, cts.Token()).IsCanceled());  // already cancelled: ends at once
    // Cancelling also takes the wait off the scheduler, so no entry lingers for the rest of its 10
    // s.
    EXPECT_EQ(engine.loop.Service<FrameScheduler>().PendingCount(WaitPoint::WaitUpdate), 0u);
}

TEST_F(Tasks, AwaitingRethrowsAndForgetLogsAllButCancellation) {
    auto awaiting = [&]() -> Task<std::string> {
        try {
            co_await Throws(0);
        } catch (const std::runtime_error& e) {
            co_return std::string("caught ") + e.what();
        }
        co_return "nothing";
    };
    auto caught = awaiting();
    // The counts below are absolute, so they have to start from zero.
    Log::ResetCounters();
    CancellationTokenSource cts;
    Delay(1000, cts.Token()).Forget();
    Throws(0).Forget();
    engine.Step();
    EXPECT_EQ(caught.Result(), "caught boom");
    // Two tasks threw, but the awaited one was caught by its awaiter; only the forgotten one is
    // logged.
    EXPECT_EQ(Log::Count(Log::Level::Error), 1);
    EXPECT_NE(Log::LastMessage(Log::Level::Error).find("boom"), std::string::npos);
    cts.Cancel();
    EXPECT_EQ(Log::Count(Log::Level::Error), 1);  // cancellation stays silent
    auto faulted = Task<>::FromException(std::make_exception_ptr(std::logic_error("early")));
    faulted.Forget();  // already faulted: logged at once
    EXPECT_EQ(Log::Count(Log::Level::Error), 2);
}

TEST_F(Tasks, WhenAllWaitsForEveryTaskAndReportsTheFirstFault) {
    auto all = WhenAll(Delay(100), Delay(300));
    // 0.2 s is past the first delay but not the second; the next ten steps bring it to 0.4 s.
    engine.Steps(10, 0.02);
    EXPECT_FALSE(all.IsCompleted());
    engine.Steps(10, 0.02);
    EXPECT_TRUE(all.IsCompletedSuccessfully());
    CancellationTokenSource cts;
    auto mixed = WhenAll({Delay(50, cts.Token()), Throws(10), Delay(20)});
    cts.Cancel();
    engine.Steps(3, 0.02);
    // By 0.06 s one task is canceled, one faulted and one finished. The fault decides the outcome
    // although the cancellation came first.
    EXPECT_TRUE(mixed.IsFaulted());
}

TEST_F(Tasks, CompletionSourcesForClicksAndStreamValues) {
    TaskCompletionSource<int> source;
    auto task = source.GetTask();
    EXPECT_TRUE(source.TrySetResult(3));
    // Once a source is settled, the Try form returns false and the plain form throws; the first
    // result stays.
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_THROW(source.SetResult(4), std::logic_error);
    EXPECT_EQ(task.Result(), 3);

    Subject<int> clicks;
    auto firstBig = FirstValueAsync(clicks.AsObservable(), [](const int& v) { return v > 5; });
    clicks.OnNext(1);
    EXPECT_FALSE(firstBig.IsCompleted());
    clicks.OnNext(9);
    EXPECT_EQ(firstBig.Result(), 9);
    // The wait unsubscribes as soon as a value matches.
    EXPECT_FALSE(clicks.HasObservers());

    ReactiveProperty<bool> overlay(false);
    // The property hands over its current value on subscribing, so the wait is complete at once.
    // The result is the matching value itself, false, not the predicate's answer.
    EXPECT_FALSE(FirstValueAsync(overlay, [](bool v) { return !v; }).Result());
    EXPECT_FALSE(overlay.HasObservers());

    CancellationTokenSource cts;
    auto waiting = FirstValueAsync(clicks, cts.Token());
    cts.Cancel();
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_FALSE(clicks.HasObservers());
}

TEST_F(Tasks, AComponentsDestroyTokenCancelsItsWaitsInTheDestroyPhase) {
    struct Owner : Component {};
    auto object = SceneObject::Create("Owner");
    auto& owner = object->AddComponent<Owner>();
    // Starts as something other than Destroy, so the check passes only if the handler ran in that
    // phase.
    FramePhase resumedIn = FramePhase::Count;
    auto body = [&](CancellationToken token) -> Task<> {
        try {
            co_await Delay(10000, token);
        } catch (const OperationCanceledException&) {
            resumedIn = engine.loop.CurrentPhase();
        }
    };
    auto task = body(owner.DestroyCancellationToken());
    Destroy(*object);
    engine.Step();
    EXPECT_EQ(resumedIn, FramePhase::Destroy);
    // The body swallowed the cancellation, so its task counts as a success.
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST(TaskRounding, SecondsToMillisecondsHalfToEvenAndTimeSpansHalfAwayFromZero) {
    struct Case {
        float seconds;
        int ms;
    };
    // Exact halves go to the even neighbour: 2.5 ms gives 2, 3.5 gives 4 and 1234.5 gives 1234.
    for (auto c : {Case{0.0005f, 0}, Case{0.0015f, 2}, Case{0.0025f, 2}, Case{0.0035f, 4}, Case{0.5f, 500}, Case{1.2345f, 1234}})
        EXPECT_EQ(SecondsToMilliseconds(c.seconds), c.ms) << c.seconds;
    // Here halves go away from zero: 2.5 ms gives 3 and -2.5 gives -3.
    EXPECT_EQ(TimeSpanFromSeconds(0.0025), std::chrono::milliseconds(3));
    EXPECT_EQ(TimeSpanFromSeconds(0.0015), std::chrono::milliseconds(2));
    EXPECT_EQ(TimeSpanFromSeconds(-0.0025), std::chrono::milliseconds(-3));
    EXPECT_EQ(TimeSpanFromSeconds(1.5), std::chrono::milliseconds(1500));
}
