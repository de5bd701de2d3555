/*
 * Runs one pass through subjects, operators, a property and timed streams to show that they build
 * and work together on a hand-driven frame loop.
 */
#include <gtest/gtest.h>

#include "engine/Core/Clock.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Rx/Rx.h"

using namespace Engine;

TEST(RxSmoke, SubjectWhereSelect) {
    Subject<int> s;
    std::vector<std::string> got;
    auto d = s.AsObservable().Where([](int v) { return v > 1; }).Select([](int v) { return std::to_string(v); }).Subscribe([&](const std::string& v) { got.push_back(v); });
    s.OnNext(1);
    s.OnNext(2);
    d->Dispose();
    s.OnNext(3);
    EXPECT_EQ(got, (std::vector<std::string>{"2"}));
    ReactiveProperty<int> p(3);
    int seen = 0;
    p.Subscribe([&](int v) { seen = v; });
    EXPECT_EQ(seen, 3);
    auto c = Observables::CombineLatest(p.AsObservable(), s.AsObservable(), [](int a, int b) { return a + b; });
    int sum = 0;
    c.Subscribe([&](int v) { sum = v; });
    s.OnNext(4);
    // The property replays 3 and the subject then sends 4; the subject's earlier values came
    // before this subscription and don't count.
    EXPECT_EQ(sum, 7);
    ManualClock clock;
    FrameLoop loop(clock);
    long ticks = 0;
    Observables::Interval(0.5).Subscribe([&](long v) { ticks = v + 1; });
    Subject<Unit> u;
    u.AsObservable().Delay(0.1).Buffer(2).Subscribe([](const std::vector<Unit>&) {});
    Observables::EveryUpdate().Take(2).Subscribe([] {});
    for (int i = 0; i < 60; ++i) {
        clock.Advance(1.0 / 60);
        loop.RunFrame();
    }
    // Sixty frames of 1/60 s make one second, so the 0.5 s interval sends 0 and 1, and the handler
    // stores 1 + 1.
    EXPECT_EQ(ticks, 2);
}
