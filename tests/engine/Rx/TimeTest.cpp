/*
 * Checks the timed streams and the binding of subscriptions to components and tokens, on an engine
 * fixture stepped by hand. Time moves only through the steps, so the frame in which a value
 * arrives can be worked out exactly. Values are recorded with the loop's frame count and phase,
 * which shows where in the frame they are delivered as well as when.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Rx/Rx.h"

using namespace Engine;

namespace {
struct RxTime : ::testing::Test {
    Testing::EngineFixture engine;
    // The frame (FrameCount) and phase of each value.
    struct Seen {
        long value;
        std::int64_t frame;
        FramePhase phase;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    std::function<void(long)> Record() {
        // The frame and phase are read when the value arrives, not when the recorder is made. The
        // lambda holds the fixture's pointer, so it must not outlive the test.
        return [this](long v) { seen.push_back({v, engine.loop.FrameCount(), engine.loop.CurrentPhase()}); };
    }
};
}  // namespace

TEST_F(RxTime, IntervalOnGameTimeWithSkipAndTake) {
    bool completed = false;
    (void)Observables::Interval(0.5).Skip(1).Take(2).Subscribe(Record(), {}, [&] { completed = true; });
    engine.Steps(10, 0.1);  // 1.0 s: ticks 0 (skipped) at 0.5 s and 1 at 1.0 s
    engine.Steps(5, 0.1);   // 1.5 s: tick 2
    // Another second would bring ticks 3 and 4, but Take(2) has already ended the stream.
    engine.Steps(10, 0.1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (Seen{1, 10, FramePhase::WaitUpdate}));
    EXPECT_EQ(seen[1], (Seen{2, 15, FramePhase::WaitUpdate}));
    EXPECT_TRUE(completed);
}

TEST_F(RxTime, IntervalFollowsGameTimeAndRealtimeIntervalDoesNot) {
    std::vector<long> game, real;
    (void)Observables::Interval(1.0).Subscribe([&](long v) { game.push_back(v); });
    (void)Observables::IntervalRealtime(1.0).Subscribe([&](long v) { real.push_back(v); });
    engine.loop.SetAppPaused(true);  // game time stands still
    engine.Steps(6, 0.25);
    engine.loop.SetAppPaused(false);
    engine.Steps(4, 0.25);
    // The pause covers 6 × 0.25 = 1.5 s and the running part 1.0 s. Game time therefore reaches
    // one tick, while real time adds up to 2.5 s and passes two.
    EXPECT_EQ(game, (std::vector<long>{0}));
    EXPECT_EQ(real, (std::vector<long>{0, 1}));
}

TEST_F(RxTime, DelayDeliversAtTheUpdatePointOfALaterFrame) {
    Subject<long> s;
    (void)s.AsObservable().Delay(0.0).Subscribe(Record());
    (void)s.AsObservable().Delay(0.25).Subscribe([&](long v) { seen.push_back({v * 100, engine.loop.FrameCount(), engine.loop.CurrentPhase()}); });
    engine.Step(0.1);  // frame 1
    s.OnNext(1);       // between frames 1 and 2
    engine.Step(0.1);  // frame 2: Delay(0) delivers
    engine.Steps(3, 0.1);
    // The 0.25 s subscription records its value times 100, so 1 and 100 tell the two delays apart.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (Seen{1, 2, FramePhase::WaitUpdate}));
    EXPECT_EQ(seen[1], (Seen{100, 4, FramePhase::WaitUpdate}));  // 0.1 + 0.25 -> due at 0.35, frame 4 is at 0.4
}

TEST_F(RxTime, DelayOfAValueEmittedDuringTheWaitPointWaitsForTheNextFrame) {
    Subject<long> s;
    (void)s.AsObservable().Delay(0.0).Subscribe(Record());
    (void)Observables::EveryUpdate().Take(1).Subscribe([&] { s.OnNext(7); });
    // Frame 1 emits the 7 from within the wait point; even with no delay it isn't delivered in the
    // same pass, only in frame 2.
    engine.Step();
    engine.Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].frame, 2);
}

TEST_F(RxTime, EveryUpdateTicksOncePerFrameUntilDisposed) {
    int ticks = 0;
    auto d = Observables::EveryUpdate().Subscribe([&] { ++ticks; });
    engine.Steps(3);
    d->Dispose();
    engine.Steps(3);
    EXPECT_EQ(ticks, 3);
    // Disposal also has to take the stream's pending wait out of the scheduler, or it would remain
    // queued there.
    EXPECT_EQ(engine.loop.Service<FrameScheduler>().PendingCount(WaitPoint::WaitUpdate), 0u);
}

TEST_F(RxTime, SubscriptionsAddedToAComponentEndInItsDestroyPhase) {
    struct Owner : Component {};
    Subject<int> s;
    auto object = SceneObject::Create("Owner");
    auto& owner = object->AddComponent<Owner>();
    int got = 0;
    AddTo(s.Subscribe([&](int v) { got += v; }), owner);
    Destroy(*object);
    s.OnNext(1);  // still alive until the destroy phase
    engine.Step();
    // The step has run the destroy phase, so this 10 is not added to the 1 already received.
    s.OnNext(10);
    EXPECT_EQ(got, 1);
    EXPECT_FALSE(s.HasObservers());
}

TEST_F(RxTime, AddToACancelledTokenDisposesAtOnce) {
    CancellationTokenSource cts;
    cts.Cancel();
    int disposed = 0;
    AddTo(MakeDisposable([&] { ++disposed; }), cts.Token());
    EXPECT_EQ(disposed, 1);
    // An empty disposable is refused with an exception, even though the token is already
    // cancelled.
    EXPECT_THROW(AddTo(Disposable{}, cts.Token()), std::invalid_argument);
}
