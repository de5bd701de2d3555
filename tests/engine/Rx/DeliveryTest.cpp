/*
 * Pins down how subjects, properties and disposables deliver values when handlers interfere with
 * the delivery itself. Emission is synchronous, so each test emits and then compares a log or
 * counter straight away, with no frame loop. The cases cover handlers that subscribe, dispose,
 * emit again, throw or destroy their source in the middle of a delivery. The rest fix what
 * properties replay, where exceptions go, and when grouped disposables are run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Rx/Rx.h"

using namespace Engine;

namespace {
using Log = std::vector<std::string>;
}

TEST(RxDelivery, SynchronousInSubscriptionOrder) {
    Subject<int> subject;
    Log log;
    for (auto name : {"A", "B", "C"})
        (void)subject.Subscribe([&log, name](int v) { log.push_back(std::string(name) + std::to_string(v)); });
    subject.OnNext(1);
    EXPECT_EQ(log, (Log{"A1", "B1", "C1"}));  // all delivered inside OnNext
    subject.OnNext(2);
    EXPECT_EQ(log, (Log{"A1", "B1", "C1", "A2", "B2", "C2"}));
}

TEST(RxDelivery, AHandlerSubscribingDuringDeliverySeesOnlyLaterValues) {
    Subject<int> subject;
    Log log;
    bool added = false;
    (void)subject.Subscribe([&](int v) {
        log.push_back("A" + std::to_string(v));
        // Without this flag the handler would add one more subscriber for each value.
        if (!added) {
            added = true;
            (void)subject.Subscribe([&](int w) { log.push_back("New" + std::to_string(w)); });
        }
    });
    // The new subscriber joins while 1 is being delivered, so it misses 1 and first hears 2, after
    // "A2" because it subscribed later.
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (Log{"A1", "A2", "New2"}));
}

TEST(RxDelivery, AHandlerDisposingItselfOrALaterSubscriberDuringDelivery) {
    Subject<int> subject;
    Log log;
    // Declared ahead of the subscriptions because the first handler captures both by reference and
    // uses them only once they have been assigned.
    Disposable self, later;
    self = subject.Subscribe([&](int v) {
        log.push_back("A" + std::to_string(v));
        self->Dispose();
        // This subscriber's turn for the current value has not come yet, and disposing it now is
        // enough to skip it: "B1" is never logged.
        later->Dispose();
    });
    later = subject.Subscribe([&](int v) { log.push_back("B" + std::to_string(v)); });
    (void)subject.Subscribe([&](int v) { log.push_back("C" + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (Log{"A1", "C1", "C2"}));
    EXPECT_EQ(subject.ObserverCount(), 1u);
}

TEST(RxDelivery, AHandlerEmittingAgainDeliversTheNestedValueFirst) {
    Subject<int> subject;
    Log log;
    (void)subject.Subscribe([&](int v) {
        log.push_back("A" + std::to_string(v));
        // The nested call runs to its end before the outer one goes on, so the second subscriber
        // gets 2 before 1. The check on 1 keeps the handler from emitting without end.
        if (v == 1) subject.OnNext(2);
    });
    (void)subject.Subscribe([&](int v) { log.push_back("B" + std::to_string(v)); });
    subject.OnNext(1);
    EXPECT_EQ(log, (Log{"A1", "A2", "B2", "B1"}));
}

TEST(RxDelivery, CompletionEndsDeliveryAndIsToldToLateSubscribers) {
    Subject<int> subject;
    Log log;
    (void)subject.Subscribe([&](int v) { log.push_back(std::to_string(v)); }, {}, [&] { log.push_back("done"); });
    subject.OnNext(1);
    subject.OnCompleted();
    // Dropped, since the subject has completed. A subscriber that comes later gets no value
    // either, only the completion, during its Subscribe call.
    subject.OnNext(2);
    (void)subject.Subscribe([&](int) { log.push_back("late value"); }, {}, [&] { log.push_back("late done"); });
    EXPECT_EQ(log, (Log{"1", "done", "late done"}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST(RxDelivery, ObservablesAndSubscriptionsOutliveTheirSubject) {
    Observable<int> stream;
    Disposable subscription;
    int received = 0;
    {
        Subject<int> subject;
        stream = subject.AsObservable();
        subscription = stream.Subscribe([&](int v) { received += v; });
        subject.OnNext(3);
    }
    subscription->Dispose();  // the subject is gone; this must be safe
    // Subscribing to a stream whose subject is gone still returns a disposable that can be called,
    // and no value arrives: the total stays 3.
    stream.Subscribe([&](int v) { received += v; })->Dispose();
    EXPECT_EQ(received, 3);
}

TEST(RxProperty, ReplaysItsValueAndDropsEqualAssignments) {
    ReactiveProperty<int> property(5);
    std::vector<int> seen;
    (void)property.Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{5}));
    // Equal to the current value, so nobody is told. Of the three assignments of 6 below, the
    // first is a change, the second is dropped and the forced one is sent, which gives 5, 6, 6.
    property.SetValue(5);
    property = 6;
    property = 6;
    property.SetValueAndForceNotify(6);
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 6}));
    auto view = property.AsReadOnly();
    std::vector<int> late;
    (void)view.Subscribe([&](int v) { late.push_back(v); });
    // A late subscriber gets the current value alone, not the history.
    EXPECT_EQ(late, (std::vector<int>{6}));
    EXPECT_EQ(view.Value(), 6);
}

TEST(RxProperty, AValueSetDuringTheFirstDeliveryStillReachesTheSubscriber) {
    ReactiveProperty<int> property(1);
    std::vector<int> seen;
    (void)property.Subscribe([&](int v) {
        seen.push_back(v);
        // This assignment happens inside the replay of 1, before Subscribe has returned. The value
        // 2 must not be lost just because the subscription is still being set up.
        if (v == 1) property = 2;
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(RxProperty, AsyncPropertyPublishesEveryAssignmentAndReplays) {
    AsyncReactiveProperty<int> property(0);
    std::vector<int> seen;
    (void)property.Subscribe([&](int v) { seen.push_back(v); });
    // Sent although the value is already 0: this property does not compare, so the log starts with
    // the replayed 0 and this one.
    property = 0;
    property = 4;
    property = 4;
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 4, 4}));
    const IReadOnlyReactiveProperty<int>& readOnly = property;
    std::vector<int> late;
    (void)readOnly.Subscribe([&](int v) { late.push_back(v); });
    EXPECT_EQ(late, (std::vector<int>{4}));
}

TEST(RxErrors, AnOperatorExceptionEndsThatSubscriptionThroughTheErrorPath) {
    Subject<int> subject;
    std::vector<int> values;
    std::string error;
    (void)subject.AsObservable()
        .Select([](int v) {
            // The exception goes to the error handler and ends this chain alone. The 3 sent
            // afterwards would map to 30, but no longer gets here.
            if (v == 2) throw std::runtime_error("bad 2");
            return v * 10;
        })
        .Subscribe([&](int v) { values.push_back(v); },
                   [&](std::exception_ptr e) {
                       try {
                           std::rethrow_exception(e);
                       } catch (const std::exception& ex) {
                           error = ex.what();
                       }
                   });
    std::vector<int> other;
    (void)subject.Subscribe([&](int v) { other.push_back(v); });
    subject.OnNext(1);
    subject.OnNext(2);
    subject.OnNext(3);
    EXPECT_EQ(values, (std::vector<int>{10}));
    EXPECT_EQ(error, "bad 2");
    EXPECT_EQ(other, (std::vector<int>{1, 2, 3}));  // the other subscription goes on
    EXPECT_EQ(subject.ObserverCount(), 1u);         // the failed one was disposed
}

TEST(RxErrors, WithoutAnErrorHandlerTheOperatorExceptionReachesTheEmitter) {
    Subject<int> subject;
    int calls = 0;
    (void)subject.AsObservable().Where([](int v) -> bool { throw std::logic_error("where " + std::to_string(v)); }).Subscribe([&](int) { ++calls; });
    // With no error handler to take it, the operator's exception comes out of OnNext. The chain is
    // disposed all the same, which is why the next value throws nothing even though the predicate
    // throws for every value.
    EXPECT_THROW(subject.OnNext(1), std::logic_error);
    EXPECT_NO_THROW(subject.OnNext(2));  // that subscription has ended
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(RxErrors, ASubscriberExceptionGoesUpAndKeepsTheSubscription) {
    Subject<int> subject;
    int calls = 0;
    (void)subject.AsObservable().Select([](int v) { return v; }).Subscribe([&](int) {
        ++calls;
        throw std::runtime_error("handler");
    });
    EXPECT_THROW(subject.OnNext(1), std::runtime_error);
    // An exception from the subscriber's own handler differs from one in an operator: it reaches
    // the emitter but leaves the subscription in place, so the second value calls the handler
    // again.
    EXPECT_THROW(subject.OnNext(2), std::runtime_error);
    EXPECT_EQ(calls, 2);
}

TEST(RxDisposables, CompositeDisposesInOrderAddedAndLateItemsAtOnce) {
    CompositeDisposable group;
    Log log;
    group.Add(MakeDisposable([&] { log.push_back("a"); }));
    AddTo(MakeDisposable([&] { log.push_back("b"); }), group);
    EXPECT_EQ(group.Count(), 2u);
    group.Dispose();
    // A second Dispose runs nothing: the log still holds one "a" and one "b".
    group.Dispose();
    EXPECT_EQ(log, (Log{"a", "b"}));
    EXPECT_TRUE(group.IsDisposed());
    // The group is already disposed, so the item is disposed within Add and not kept; the count
    // stays 0.
    group.Add(MakeDisposable([&] { log.push_back("late"); }));
    EXPECT_EQ(log, (Log{"a", "b", "late"}));
    EXPECT_EQ(group.Count(), 0u);
    EXPECT_THROW(group.Add(nullptr), std::invalid_argument);
}

TEST(RxDisposables, ClearEndsItemsButKeepsTheGroupUsable) {
    CompositeDisposable group;
    int disposed = 0;
    group.Add(MakeDisposable([&] { ++disposed; }));
    group.Clear();
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(group.IsDisposed());
    group.Add(MakeDisposable([&] { ++disposed; }));
    // Clear disposed the first item only; the one added afterwards is still waiting in the group.
    EXPECT_EQ(disposed, 1);
    auto once = MakeDisposable([&] { ++disposed; });
    once->Dispose();
    once->Dispose();
    // One from Clear and one from the two calls on the same disposable, which runs its action
    // once.
    EXPECT_EQ(disposed, 2);
}

TEST(RxDelivery, AHandlerMayDestroyTheSubjectOrPropertyItIsCalledFrom) {
    auto subject = std::make_unique<Subject<int>>();
    int calls = 0;
    (void)subject->Subscribe([&](int) {
        ++calls;
        // The subject is destroyed while its own OnNext is still on the stack, so the delivery
        // must not touch it after this handler returns.
        subject.reset();
    });
    (void)subject->Subscribe([&](int) { ++calls; });  // released with the subject: not reached
    subject->OnNext(1);
    EXPECT_EQ(calls, 1);

    auto property = std::make_unique<ReactiveProperty<int>>(0);
    std::vector<int> seen;
    (void)property->Subscribe([&](int v) {
        seen.push_back(v);
        // The replayed 0 leaves the property alone; the assignment of 1 destroys it from within
        // its own notification.
        if (v == 1) property.reset();
    });
    *property = 1;
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}
