#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Rx/Subject.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Abstract/Lifetime.h"
#include "game/Abstract/LifetimeAsset.h"
#include "game/Abstract/LifetimeComponent.h"
#include "game/Extensions/DisposableExtensions.h"
#include "game/Extensions/ObservableExtensions.h"

using namespace Quorvel;
using Quorvel::Abstract::Lifetime;
using Quorvel::Extensions::AddTo;
using Quorvel::Extensions::DoWhen;

namespace {

class IThing : public virtual Abstract::ILifetime {
public:
    virtual int Number() const = 0;
};

class Thing : public Lifetime, public IThing {
public:
    explicit Thing(int n) : _n(n) {}
    int Number() const override { return _n; }

private:
    int _n;
};

// A run-wide provider: one service for the whole run; a throwing constructor leaves
// the cache empty.
class RunProvider : public Abstract::BaseProvider<IThing> {
public:
    int created = 0;
    bool failNext = false;
    std::shared_ptr<IThing> Get() override {
        if (!_service) {
            if (failNext) {
                failNext = false;
                throw std::runtime_error("cannot build");
            }
            auto service = std::make_shared<Thing>(++created);
            _service = service;
        }
        return _service;
    }

private:
    std::shared_ptr<IThing> _service;
};

// The per-level pattern: the service joins the level lifetime and is forgotten
// when that disposes it; a cached one already disposed counts as missing.
class LevelProvider : public Abstract::BaseProvider<IThing> {
public:
    Lifetime* levelLifetime = nullptr;
    int created = 0;
    std::shared_ptr<IThing> Get() override {
        if (!_service || _service->LifetimeDisposable().IsDisposed()) {
            auto service = std::make_shared<Thing>(++created);
            AddTo(service, levelLifetime);
            service->AddDisposeCallback([this] { _service.reset(); });
            _service = service;
        }
        return _service;
    }

private:
    std::shared_ptr<IThing> _service;
};

class ScopedComponent : public Abstract::LifetimeComponent {};

class ScopedAsset : public Abstract::LifetimeAsset {
public:
    void Disable() { OnDisable(); }
};

}  // namespace

TEST(Providers, TwoGetsReturnTheSameServiceAndAFailedBuildIsRetried) {
    RunProvider provider;
    provider.failNext = true;
    EXPECT_THROW(provider.Get(), std::runtime_error);
    auto a = provider.Get();
    auto b = provider.Get();
    EXPECT_EQ(a, b);
    EXPECT_EQ(provider.created, 1);
}

TEST(Providers, APerLevelServiceIsRebuiltAfterTheLevelLifetimeIsReset) {
    // The provider outlives the level scope that calls back into it, as in the game
    // (the progression ends the level scope when it is disabled, before anything goes).
    LevelProvider provider;
    Lifetime level;
    provider.levelLifetime = &level;
    auto first = provider.Get();
    EXPECT_EQ(provider.Get(), first);
    auto token = first->GetLifetimeToken();
    level.Reset();
    EXPECT_TRUE(token.IsCancellationRequested());  // the old service was disposed
    auto second = provider.Get();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Number(), 2);
    EXPECT_EQ(provider.Get(), second);
    // A service disposed by someone else is rebuilt as well.
    second->Dispose();
    EXPECT_EQ(provider.Get()->Number(), 3);
}

TEST(DoWhen, CallsOneActionPerElementInOrderAndPassesEveryElementOn) {
    Engine::Subject<bool> source;
    std::vector<std::string> log;
    auto stream = DoWhen<bool>(
        source.AsObservable(), [](const bool& v) { return v; }, [&](const bool&) { log.push_back("pass"); },
        [&](const bool&) { log.push_back("fail"); });
    EXPECT_TRUE(log.empty());  // nothing before a subscription
    std::vector<bool> seen;
    auto sub = stream.Subscribe([&](const bool& v) { seen.push_back(v); });
    source.OnNext(true);
    source.OnNext(false);
    source.OnNext(true);
    EXPECT_EQ(log, (std::vector<std::string>{"pass", "fail", "pass"}));
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));

    auto second = stream.Subscribe([](const bool&) {});
    source.OnNext(false);
    EXPECT_EQ(log.size(), 5u);  // each subscription runs the actions for itself
    sub->Dispose();
    second->Dispose();
}

TEST(DoWhen, AMissingOrThrowingActionEndsTheSubscriptionThroughItsErrorPath) {
    Engine::Subject<int> source;
    int passes = 0;
    std::exception_ptr error;
    auto sub = DoWhen<int>(source.AsObservable(), [](const int& v) { return v > 0; }, [&](const int&) { ++passes; }, {})
                   .Subscribe([](const int&) {}, [&](std::exception_ptr e) { error = e; });
    source.OnNext(1);
    EXPECT_FALSE(error);
    source.OnNext(-1);  // selects the missing action
    EXPECT_TRUE(error);
    source.OnNext(2);
    EXPECT_EQ(passes, 1);
    sub->Dispose();
}

TEST(LifetimeComponent, DestroyingTheComponentDisposesItsLifetime) {
    Engine::Testing::EngineFixture engine;
    auto object = Engine::SceneObject::Create("Scoped");
    auto& component = object->AddComponent<ScopedComponent>();
    int disposed = 0, callbacks = 0;
    AddTo(Engine::MakeDisposable([&] { ++disposed; }), component);
    auto& owned = component.AddDisposeCallback([&] { ++callbacks; });
    EXPECT_NE(dynamic_cast<ScopedComponent*>(&owned), &component);  // the owned scope, not the component
    auto token = component.GetLifetimeToken();
    Engine::Destroy(*object);
    EXPECT_EQ(disposed, 0);  // deferred to the destroy phase
    engine.Step();
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(token.IsCancellationRequested());
}

TEST(LifetimeAsset, DisablingTheAssetDisposesItsLifetimeAndResetRenewsIt) {
    ScopedAsset asset;
    int disposed = 0;
    AddTo(Engine::MakeDisposable([&] { ++disposed; }), asset);
    auto before = asset.GetLifetimeToken();
    asset.Reset();
    EXPECT_EQ(disposed, 1);
    EXPECT_TRUE(before.IsCancellationRequested());
    AddTo(Engine::MakeDisposable([&] { ++disposed; }), asset);
    asset.Disable();
    EXPECT_EQ(disposed, 2);
    EXPECT_TRUE(asset.LifetimeDisposable().IsDisposed());
}
