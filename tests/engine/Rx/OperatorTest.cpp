/*
 * Checks the stream operators one by one and in chains, by feeding subjects and properties by hand
 * and comparing what comes out. Values pass through a chain synchronously, so results can be read
 * right after the last emission. Several tests also look at whether the source still has
 * observers, because an operator that ends early or is disposed has to let go of its source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Rx/Rx.h"

using namespace Engine;

namespace {
// Subscribes, lets the callback emit, then disposes, so the same subject can serve several calls
// without old subscriptions listening in. Only values sent during the callback are collected. The
// flag is set on completion but never cleared here, so a caller that reuses it must reset it
// first.
template <class T>
std::vector<T> Collect(const Observable<T>& o, const std::function<void()>& drive, bool* completed = nullptr) {
    std::vector<T> out;
    auto d = o.Subscribe([&](const T& v) { out.push_back(v); }, {}, [completed] {
        if (completed) *completed = true;
    });
    drive();
    d->Dispose();
    return out;
}
}  // namespace

TEST(RxOperators, FilteringAndCounting) {
    Subject<int> s;
    auto drive = [&] {
        for (int v : {1, 2, 2, 3, 1, 4}) s.OnNext(v);
    };
    bool completed = false;
    EXPECT_EQ(Collect(s.AsObservable().Where([](int v) { return v % 2 == 0; }), drive), (std::vector<int>{2, 2, 4}));
    // The first four values, 1, 2, 2 and 3, are skipped, which leaves 1 and 4.
    EXPECT_EQ(Collect(s.AsObservable().Skip(4), drive), (std::vector<int>{1, 4}));
    EXPECT_EQ(Collect(s.AsObservable().Take(2), drive, &completed), (std::vector<int>{1, 2}));
    EXPECT_TRUE(completed);
    completed = false;
    EXPECT_EQ(Collect(s.AsObservable().First(), drive, &completed), (std::vector<int>{1}));
    EXPECT_TRUE(completed);
    // Only a repeat right after its equal is dropped: the second 2 goes, while the later 1 stays
    // because 3 came in between.
    EXPECT_EQ(Collect(s.AsObservable().DistinctUntilChanged(), drive), (std::vector<int>{1, 2, 3, 1, 4}));
    auto taking = s.AsObservable().Take(1).Subscribe([](int) {});
    s.OnNext(0);
    EXPECT_FALSE(s.HasObservers());  // Take ended its own subscription
}

TEST(RxOperators, SelectDoBufferAndUnit) {
    Subject<int> s;
    auto drive = [&] {
        for (int v : {1, 2, 3, 4, 5}) s.OnNext(v);
        s.OnCompleted();
    };
    std::vector<int> seenByDo;
    auto texts = s.AsObservable().Do([&](int v) { seenByDo.push_back(v); }).Select([](int v) { return std::to_string(v * v); });
    std::vector<std::string> got;
    (void)texts.Subscribe([&](const std::string& v) { got.push_back(v); });
    std::vector<std::vector<int>> groups;
    (void)s.AsObservable().Buffer(2).Subscribe([&](const std::vector<int>& g) { groups.push_back(g); });
    int units = 0;
    (void)s.AsObservable().AsUnitObservable().Subscribe([&] { ++units; });
    drive();
    EXPECT_EQ(got, (std::vector<std::string>{"1", "4", "9", "16", "25"}));
    EXPECT_EQ(seenByDo, (std::vector<int>{1, 2, 3, 4, 5}));
    // Five values in pairs leave 5 on its own; completion sends that incomplete group instead of
    // losing it.
    EXPECT_EQ(groups, (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5}}));
    EXPECT_EQ(units, 5);
}

TEST(RxOperators, TakeOfAPropertyEndsEvenWhenTheValueComesDuringSubscribe) {
    ReactiveProperty<int> p(7);
    std::vector<int> got;
    (void)p.AsObservable().Take(1).Subscribe([&](int v) { got.push_back(v); });
    // The property replays 7 inside Subscribe, so Take reaches its limit before the subscription
    // has been returned. It must still detach, or this 8 would arrive as well.
    p = 8;
    EXPECT_EQ(got, (std::vector<int>{7}));
    EXPECT_FALSE(p.HasObservers());
}

TEST(RxOperators, MergeInterleavesAndCompletesWithTheLastSource) {
    Subject<int> a, b;
    std::vector<int> got;
    bool completed = false;
    (void)Observables::Merge(a.AsObservable(), b.AsObservable()).Subscribe([&](int v) { got.push_back(v); }, {}, [&] { completed = true; });
    a.OnNext(1);
    b.OnNext(2);
    a.OnNext(3);
    a.OnCompleted();
    // One source ending is not enough; the merged stream stays open for the other.
    EXPECT_FALSE(completed);
    b.OnCompleted();
    EXPECT_TRUE(completed);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
}

TEST(RxOperators, CombineLatestOfTwoAndThree) {
    ReactiveProperty<bool> paused(false), booster(false);
    Subject<int> status;
    std::vector<bool> halts;
    auto halt = Observables::CombineLatest(paused.AsObservable(), booster.AsObservable(), [](bool p, bool b) { return p || b; });
    (void)Observables::CombineLatest(halt, status.AsObservable(), [](bool h, int s) { return h || s == 2; })
        .DistinctUntilChanged()
        .Subscribe([&](bool v) { halts.push_back(v); });
    EXPECT_TRUE(halts.empty());  // status has no value yet
    status.OnNext(0);
    paused = true;
    booster = true;
    paused = false;  // the booster still holds the halt
    booster = false;
    status.OnNext(2);
    // Status 0 gives false and the pause gives true. The booster and the end of the pause both
    // give true again and are dropped; the booster's end gives false, and status 2 gives true.
    EXPECT_EQ(halts, (std::vector<bool>{false, true, false, true}));

    Subject<int> x, y, z;
    std::vector<int> sums;
    (void)Observables::CombineLatest(x.AsObservable(), y.AsObservable(), z.AsObservable(), [](int a, int b, int c) { return a + b + c; })
        .Subscribe([&](int v) { sums.push_back(v); });
    x.OnNext(1);
    y.OnNext(10);
    z.OnNext(100);
    x.OnNext(2);
    // Nothing is sent until all three have a value: 1 + 10 + 100 is 111. The new x then joins the
    // kept values: 2 + 10 + 100 is 112.
    EXPECT_EQ(sums, (std::vector<int>{111, 112}));
}

TEST(RxOperators, DisposingTheOuterSubscriptionEndsTheWholeChain) {
    Subject<int> s;
    int got = 0;
    auto d = s.AsObservable().Where([](int) { return true; }).Select([](int v) { return v; }).Skip(0).Subscribe([&](int v) { got += v; });
    s.OnNext(1);
    d->Dispose();
    s.OnNext(2);
    EXPECT_EQ(got, 1);
    // Disposing the last link has released the subject through all three operators.
    EXPECT_FALSE(s.HasObservers());
}
