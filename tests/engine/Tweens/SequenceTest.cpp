#include <cmath>
#include <numbers>

#include "TweenTestSupport.h"

using namespace Engine;
using namespace TweenTests;

namespace {
struct Sequences : TweenFixture {};
}

TEST_F(Sequences, AppendJoinInsertIntervalsAndCallbacksAtChosenTimes) {
    float x = 0, y = 0, z = 0;
    auto seq = Tweens::CreateSequence()
                   .Append(Linear(x, 10, 1.0))           // 0 .. 1
                   .Join(Linear(y, 5, 0.5))              // 0 .. 0.5, with x
                   .AppendInterval(0.5)                  // 1 .. 1.5
                   .AppendCallback(Note("end"))          // 1.5
                   .Insert(0.25, Linear(z, 1, 0.5))      // 0.25 .. 0.75
                   .InsertCallback(0.75, Note("three quarters"));
    EXPECT_DOUBLE_EQ(seq.Duration(), 1.5);
    Start();
    struct Expect {
        float x, y, z;
        std::size_t logged;
    };
    // After each step of 0.25 s.
    std::vector<Expect> expected{{2.5f, 2.5f, 0.f, 0}, {5.f, 5.f, 0.5f, 0}, {7.5f, 5.f, 1.f, 1}, {10.f, 5.f, 1.f, 1},
                                 {10.f, 5.f, 1.f, 1},  {10.f, 5.f, 1.f, 2}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        engine.Step(0.25);
        EXPECT_NEAR(x, expected[i].x, 1e-4) << "step " << i;
        EXPECT_NEAR(y, expected[i].y, 1e-4) << "step " << i;
        EXPECT_NEAR(z, expected[i].z, 1e-4) << "step " << i;
        EXPECT_EQ(log.size(), expected[i].logged) << "step " << i;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"three quarters", "end"}));
    EXPECT_FALSE(seq.IsActive());  // completed and auto-killed
}

TEST_F(Sequences, AtOneInstantEndValuesComeBeforeCallbacksAndStartsAfterThem) {
    float x = 0, seenAtCallback = -1, startOfNext = -1;
    float y = 0;
    auto seq = Tweens::CreateSequence();
    seq.Append(Linear(x, 4, 0.5));
    seq.AppendCallback([&] {
        seenAtCallback = x;
        y = 100;  // the next tween starts here and must read this value
    });
    auto next = Linear(y, 0, 0.5).OnStart([&] { startOfNext = y; });
    seq.Append(next);
    Start();
    engine.Step(0.3);
    engine.Step(0.3);  // one frame crosses the end of x, the callback and the start of y
    EXPECT_FLOAT_EQ(seenAtCallback, 4.f);
    EXPECT_FLOAT_EQ(startOfNext, 100.f);
    EXPECT_NEAR(y, 80.f, 1e-3);  // 0.1 s into 100 -> 0 over 0.5 s
}

TEST_F(Sequences, JoinAfterACallbackStartsAtTheCallbacksTime) {
    // A run-in whose last element is a callback at its very end; a sub-sequence
    // joined to it therefore starts at that end.
    auto runIn = Tweens::CreateSequence().AppendInterval(1.0).AppendCallback(Note("run-in end"));
    auto press = Tweens::CreateSequence().AppendInterval(0.2).AppendCallback(Note("press"));
    runIn.Join(press);
    EXPECT_DOUBLE_EQ(runIn.Duration(), 1.2);
    auto outer = Tweens::CreateSequence().Append(runIn).AppendCallback(Note("after"));
    Start();
    engine.Steps(5, 0.2);  // 1.0 s
    EXPECT_EQ(log, (std::vector<std::string>{"run-in end"}));
    engine.Step(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"run-in end", "press", "after"}));
}

TEST_F(Sequences, ANestedSequenceRunsUnderItsParentsEase) {
    float x = 0;
    auto inner = Tweens::CreateSequence().Append(Linear(x, 1, 1.0));
    std::vector<float> atPress;
    auto outer = Tweens::CreateSequence().Append(inner).AppendInterval(1.0).SetEase(Ease::InOutSine);
    const double D = 2.0;
    Start();
    for (double t : {0.25, 0.5, 0.75, 1.0}) {
        engine.Step(0.25);
        double nominal = D * (1 - std::cos(std::numbers::pi * t / D)) / 2;
        EXPECT_NEAR(x, std::min(nominal, 1.0), 1e-4) << t;
    }
    // Nominal 1.0 (the inner end) is reached at t = (D/pi) * acos(1 - 2p/D) = 1.0 exactly.
    EXPECT_NEAR(x, 1.f, 1e-4);
    engine.Steps(4, 0.25);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(Sequences, PausePlayDriveNestedTweensAndAKilledParentEndsTheirWaiters) {
    float x = 0;
    auto child = Linear(x, 10, 1.0);
    auto waiter = child.AwaitCompletion();
    auto seq = Tweens::CreateSequence().Append(child);
    child.Pause();  // ignored: the parent drives it
    Start();
    engine.Steps(2, 0.25);
    EXPECT_NEAR(x, 5.f, 1e-4);
    seq.Pause();
    engine.Step(0.25);
    EXPECT_NEAR(x, 5.f, 1e-4);
    seq.Play();  // between frames: the next frame's time counts
    engine.Step(0.25);
    EXPECT_NEAR(x, 7.5f, 1e-4);
    seq.Kill();
    EXPECT_TRUE(waiter.IsCanceled());
    engine.Step(0.25);
    EXPECT_NEAR(x, 7.5f, 1e-4);
}

TEST_F(Sequences, EndlessRelativeLoopsReturnToTheirStart) {
    float x = 3;
    auto up = Linear(x, 30, 0.4).SetRelative();
    auto down = Linear(x, -30, 0.4).SetRelative();
    auto seq = Tweens::CreateSequence().Append(up).Append(down).SetLoops(-1);
    Start();
    engine.Steps(4, 0.1);
    EXPECT_NEAR(x, 33.f, 1e-3);
    engine.Steps(4, 0.1);
    EXPECT_NEAR(x, 3.f, 1e-3);
    engine.Steps(6, 0.1);  // 1.4 s: 0.6 s into the second loop
    EXPECT_NEAR(x, 18.f, 1e-3);
    EXPECT_TRUE(seq.IsPlaying());
    EXPECT_EQ(seq.CompletedLoops(), 1);
}

TEST_F(Sequences, OneInOutSineEaseOverAWholePerformanceWithNestedParts) {
    // A run-in of 1.8 s ending in a callback, a press joined 0.2 s after it, two
    // 0.1 s steps whose completions move a hover, a 0.2 s shrink, then a last step:
    // D = 2.4 s, and an element at nominal p is reached at (D/pi) * acos(1 - 2p/D).
    float marker = 0, scale = 1;
    std::vector<std::pair<std::string, double>> at;
    double now = 0;
    auto mark = [&](std::string name) { return [&at, &now, name] { at.emplace_back(name, now); }; };
    auto runIn = Tweens::CreateSequence().AppendInterval(1.8).AppendCallback([] {});
    runIn.Join(Tweens::CreateSequence().AppendInterval(0.2).AppendCallback(mark("press")));
    auto performance = Tweens::CreateSequence();
    performance.Append(runIn).AppendInterval(0.0);
    performance.Append(Linear(marker, 1, 0.1).OnComplete(mark("hover 1")));
    performance.Append(Linear(marker, 2, 0.1).OnComplete(mark("hover 2")));
    performance.Append(Linear(scale, 0, 0.2));
    performance.SetEase(Ease::InOutSine);
    performance.AppendCallback(mark("last"));
    Start();
    for (int i = 0; i < 250; ++i) {
        now += 0.01;
        engine.Step(0.01);
    }
    const double D = 2.4;
    auto reachedAt = [&](double p) { return D / std::numbers::pi * std::acos(1 - 2 * p / D); };
    ASSERT_EQ(at.size(), 4u);
    std::vector<std::pair<std::string, double>> expected{
        {"press", reachedAt(2.0)}, {"hover 1", reachedAt(2.1)}, {"hover 2", reachedAt(2.2)}, {"last", 2.4}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(at[i].first, expected[i].first);
        EXPECT_NEAR(at[i].second, expected[i].second, 0.0101) << expected[i].first;  // within a frame
    }
    EXPECT_NEAR(at[0].second, 1.76, 0.01);
    EXPECT_FLOAT_EQ(scale, 0.f);
    EXPECT_FLOAT_EQ(marker, 2.f);
}
