// Everything an object starts ends with it, by the types alone: a component destroyed
// mid-flight runs none of its code afterwards, scopes and groups dispose when they are
// destroyed, and a scoped handle ends its one subscription. Run under the sanitizers
// too: code reached after its owner is freed is a use-after-free there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/CallbackList.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Rx/CompositeDisposable.h"
#include "engine/Rx/ScopedDisposable.h"
#include "engine/Rx/Subject.h"
#include "engine/Tasks/Waits.h"
#include "engine/Tweens/Tweens.h"
#include "game/Abstract/Lifetime.h"
#include "game/Abstract/LifetimeComponent.h"
#include "game/Extensions/DisposableExtensions.h"

using Quorvel::Abstract::Lifetime;
using Quorvel::Extensions::AddTo;
using Log = std::vector<std::string>;

namespace {

// Subscribes to a stream that outlives it and awaits a delay and a tween, the way the
// game's components do: the subscription in its lifetime, the waits on its destroy
// token. Every line it runs after a wait is logged through its own members.
class BusyComponent : public Quorvel::Abstract::LifetimeComponent {
public:
    void Begin(Engine::Subject<int>& runLong, Engine::Tween tween, Log& log) {
        _log = &log;
        AddTo(runLong.Subscribe([this](int v) { Note("value " + std::to_string(v)); }), *this);
        AwaitDelay().Forget();
        AwaitTween(std::move(tween)).Forget();
    }

private:
    Engine::Task<> AwaitDelay() {
        co_await Engine::Delay(500, DestroyCancellationToken());
        Note("delay over");
    }
    Engine::Task<> AwaitTween(Engine::Tween tween) {
        co_await tween.AwaitCompletion(DestroyCancellationToken());
        Note("tween over");
    }
    void Note(const std::string& entry) { _log->push_back(_name + ": " + entry); }

    Log* _log = nullptr;
    std::string _name = "busy";
};

}  // namespace

TEST(Ownership, ADestroyedComponentRunsNoneOfItsCodeOnLaterEmissionsDelaysOrTweens) {
    Engine::Testing::EngineFixture engine;
    Log log;
    Engine::Subject<int> runLong;
    float tweened = 0;
    auto busy = Engine::SceneObject::Create("Busy");
    auto& component = busy->AddComponent<BusyComponent>();
    component.Begin(runLong,
                    Engine::Tweens::To<float>([&] { return tweened; }, [&](float v) { tweened = v; }, 1.f, 1.0)
                        .SetEase(Engine::Ease::Linear),
                    log);
    runLong.OnNext(1);
    EXPECT_EQ(log, (Log{"busy: value 1"}));

    Engine::Destroy(*busy);
    engine.Step(0.1);  // destroyed at the end of this frame
    runLong.OnNext(2);
    engine.Steps(30, 0.1);  // well past the delay's and the tween's end
    runLong.OnNext(3);

    EXPECT_EQ(log, (Log{"busy: value 1"}));
    EXPECT_FALSE(runLong.HasObservers());
    // Awaiting with the destroy token ties the tween to the component too: it was
    // killed where it stood instead of running to its end.
    EXPECT_LT(tweened, 1.f);
}

TEST(Ownership, DestroyingALifetimeDisposesEverythingAddedToIt) {
    Engine::Subject<int> runLong;
    int calls = 0, callbacks = 0;
    Engine::CancellationToken token;
    {
        Lifetime scope;
        AddTo(runLong.Subscribe([&](int) { ++calls; }), scope);
        scope.AddDisposeCallback([&] { ++callbacks; });
        token = scope.GetLifetimeToken();
    }
    runLong.OnNext(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_FALSE(runLong.HasObservers());
}

TEST(Ownership, AResetFromInsideADisposeCallbackLetsThatDisposeFinishWithWhatItStartedWith) {
    Log log;
    Lifetime scope;
    auto before = scope.GetLifetimeToken();
    AddTo(Engine::MakeDisposable([&] { log.push_back("old composite"); }), scope);
    scope.AddDisposeCallback([&] {
        log.push_back("first");
        scope.Reset();
        scope.AddDisposeCallback([&] { log.push_back("next round"); });
    });
    scope.AddDisposeCallback([&] { log.push_back("second"); });
    scope.Dispose();
    EXPECT_EQ(log, (Log{"first", "second", "old composite"}));
    EXPECT_TRUE(before.IsCancellationRequested());
    const auto fresh = scope.GetLifetimeToken();
    EXPECT_NE(fresh, before);
    EXPECT_FALSE(fresh.IsCancellationRequested());
    EXPECT_FALSE(scope.LifetimeDisposable().IsDisposed());
    scope.Dispose();
    EXPECT_EQ(log, (Log{"first", "second", "old composite", "next round"}));
    EXPECT_TRUE(fresh.IsCancellationRequested());
}

TEST(Ownership, AThrowingCallbackDuringDestructionIsLoggedNotThrown) {
    int later = 0;
    EXPECT_NO_THROW({
        Lifetime scope;
        scope.AddDisposeCallback([] { throw std::runtime_error("boom"); });
        scope.AddDisposeCallback([&] { ++later; });
    });
    EXPECT_EQ(later, 0);  // the disposal stops at the failing callback, as Dispose does
}

TEST(Ownership, GroupsAndScopedHandlesDisposeWhenDestroyed) {
    Engine::Subject<int> runLong;
    int group = 0, scoped = 0, replaced = 0;
    {
        Engine::CompositeDisposable subscriptions;
        subscriptions.Add(runLong.Subscribe([&](int) { ++group; }));
        Engine::ScopedDisposable handle = runLong.Subscribe([&](int) { ++replaced; });
        runLong.OnNext(1);
        handle = runLong.Subscribe([&](int) { ++scoped; });  // ends the first one
        runLong.OnNext(2);
        Engine::ScopedDisposable moved = std::move(handle);
        runLong.OnNext(3);
    }
    runLong.OnNext(4);
    EXPECT_EQ(group, 3);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(scoped, 2);
    EXPECT_FALSE(runLong.HasObservers());
}

TEST(Ownership, ACallbackListTokenDetachesNothingFromAnotherList) {
    Engine::CallbackList<int> first;
    Engine::CallbackList<int> second;
    Engine::CallbackList<> other;
    int calls = 0;
    const auto token = first.Attach([&](int) { ++calls; });
    (void)second.Attach([&](int) { ++calls; });
    (void)other.Attach([&] { ++calls; });
    EXPECT_FALSE(second.Detach(token));
    EXPECT_TRUE(first.Detach(token));
    first.Fire(1);
    second.Fire(1);
    other.Fire();
    EXPECT_EQ(calls, 2);
}
