/*
 * Pins down the contract of a lifetime, which joins dispose callbacks, a cancellation token and a
 * composite of disposables. Dispose runs the callbacks, cancels the token and then disposes the
 * composite, while Reset does the same and afterwards provides a fresh token and composite. The
 * tests record the order in a log or in counters, including what happens when a callback throws,
 * adds another callback or disposes again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Abstract/Lifetime.h"
#include "game/Extensions/DisposableExtensions.h"

using Quorvel::Abstract::ILifetime;
using Quorvel::Abstract::Lifetime;
using Quorvel::Extensions::AddTo;

namespace {

struct Counter : Engine::IDisposable {
    int disposed = 0;
    void Dispose() override { ++disposed; }
};

// A service that does its own step first and then the base Dispose.
class LoggingLifetime : public Lifetime {
public:
    explicit LoggingLifetime(std::vector<std::string>& log) : _log(log) {}
    // Dispose is virtual and Reset reaches it through this override. A disposal started by the
    // base destructor would not, since the derived part is already gone by then.
    void Dispose() override {
        _log.push_back("override");
        Lifetime::Dispose();
    }

private:
    std::vector<std::string>& _log;
};

}  // namespace

TEST(Lifetime, DisposeRunsCallbacksInOrderThenCancelsThenDisposesTheComposite) {
    Lifetime lifetime;
    std::vector<std::string> log;
    auto token = lifetime.GetLifetimeToken();
    // The token callback and the disposable are registered before A and B yet run after them, so
    // the order comes from the stage each belongs to and not from the time of registration.
    auto registration = token.Register([&] { log.push_back("token"); });
    AddTo(Engine::MakeDisposable([&] { log.push_back("disposable"); }), lifetime);
    lifetime.AddDisposeCallback([&] { log.push_back("A"); }).AddDisposeCallback([&] { log.push_back("B"); });
    lifetime.Dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "token", "disposable"}));
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(lifetime.LifetimeDisposable().IsDisposed());

    // Callbacks are used up by a disposal but can still be added later: the second Dispose runs C
    // alone, and the third finds nothing to run.
    lifetime.AddDisposeCallback([&] { log.push_back("C"); });
    lifetime.Dispose();  // only what was added since
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "token", "disposable", "C"}));
    lifetime.Dispose();
    EXPECT_EQ(log.size(), 5u);
}

TEST(Lifetime, ADisposableAddedAfterDisposeIsDisposedAtOnceUntilReset) {
    Lifetime lifetime;
    lifetime.Dispose();
    auto late = std::make_shared<Counter>();
    // AddTo hands back the pointer it was given, even when the composite is already disposed and
    // the item is disposed on the spot.
    EXPECT_EQ(AddTo(late, lifetime), late);
    EXPECT_EQ(late->disposed, 1);
    EXPECT_TRUE(lifetime.GetLifetimeToken().IsCancellationRequested());

    lifetime.Reset();
    auto fresh = std::make_shared<Counter>();
    AddTo(fresh, lifetime);
    EXPECT_EQ(fresh->disposed, 0);
    EXPECT_FALSE(lifetime.LifetimeDisposable().IsDisposed());
}

TEST(Lifetime, ResetCancelsOldTokensOnlyAndDropsNothingUnrun) {
    Lifetime lifetime;
    int runs = 0;
    lifetime.AddDisposeCallback([&] { ++runs; });
    auto before = lifetime.GetLifetimeToken();
    // Reset ends the current round before starting a new one: the callback runs here, the old
    // token is cancelled, and the later Dispose finds no callback left to repeat.
    lifetime.Reset();
    auto after = lifetime.GetLifetimeToken();
    EXPECT_TRUE(before.IsCancellationRequested());
    EXPECT_FALSE(after.IsCancellationRequested());
    EXPECT_EQ(runs, 1);
    lifetime.Dispose();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(after.IsCancellationRequested());
}

TEST(Lifetime, ResetRunsTheOverriddenDispose) {
    std::vector<std::string> log;
    LoggingLifetime lifetime(log);
    lifetime.AddDisposeCallback([&] { log.push_back("callback"); });
    lifetime.Reset();
    EXPECT_EQ(log, (std::vector<std::string>{"override", "callback"}));
}

// Callbacks come first, so an exception in one prevents everything after it: C does not run, the
// token stays live, the composite stays undisposed and Reset never reaches its fresh start. The
// whole list survives, including A, which had already run, so the second attempt logs A again.
TEST(Lifetime, AThrowingCallbackStopsTheDisposalThere) {
    // Declared first: the scope's destruction runs what is left of its list.
    std::vector<std::string> log;
    Lifetime lifetime;
    auto disposable = std::make_shared<Counter>();
    AddTo(disposable, lifetime);
    lifetime.AddDisposeCallback([&] { log.push_back("A"); });
    lifetime.AddDisposeCallback([] { throw std::runtime_error("boom"); });
    lifetime.AddDisposeCallback([&] { log.push_back("C"); });
    auto token = lifetime.GetLifetimeToken();
    EXPECT_THROW(lifetime.Reset(), std::runtime_error);
    EXPECT_EQ(log, std::vector<std::string>{"A"});
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_EQ(disposable->disposed, 0);
    EXPECT_EQ(lifetime.GetLifetimeToken(), token);  // no fresh start either
    EXPECT_THROW(lifetime.Dispose(), std::runtime_error);  // the list was kept
    EXPECT_EQ(log, (std::vector<std::string>{"A", "A"}));
}

TEST(Lifetime, CallbacksAddedOrDisposingDuringDisposeAreSafe) {
    Lifetime lifetime;
    std::vector<std::string> log;
    // A callback added during a disposal waits for the next one, so "late" is missing from the
    // first round. The nested Dispose returns without running B early or twice.
    lifetime.AddDisposeCallback([&] {
        log.push_back("A");
        lifetime.AddDisposeCallback([&] { log.push_back("late"); });
        lifetime.Dispose();  // re-entrant: no effect
    });
    lifetime.AddDisposeCallback([&] { log.push_back("B"); });
    lifetime.Dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
    lifetime.Dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "late"}));
}

TEST(AddTo, MissingArgumentsAreNamedDisposableFirst) {
    Lifetime lifetime;
    std::shared_ptr<Counter> none;
    // Turns the outcome into text so the argument's name can be searched for. Other exception
    // types are not caught here and would fail the test.
    auto message = [](auto f) {
        try {
            f();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // With both arguments missing the message names the disposable, which shows that it is checked
    // first. The cast gives the null a pointer type, while the third case passes the lifetime
    // itself.
    EXPECT_NE(message([&] { AddTo(none, static_cast<ILifetime*>(nullptr)); }).find("'disposable'"), std::string::npos);
    EXPECT_NE(message([&] { AddTo(std::make_shared<Counter>(), static_cast<ILifetime*>(nullptr)); }).find("'lifetime'"),
              std::string::npos);
    EXPECT_NE(message([&] { AddTo(none, lifetime); }).find("'disposable'"), std::string::npos);
    // The rejected call must leave nothing behind in the composite.
    EXPECT_EQ(lifetime.LifetimeDisposable().Count(), 0u);
}
