/*
 * Checks what one level reset does and in which order. The tests call the reset through the
 * test-only access struct, while dispose callbacks and stream subscribers write to one shared log
 * whose exact contents are then compared. The fixture holds a real progression and a level state
 * that refers to it by asset path, so a reset reaches the status through the same wiring as in
 * play. Services tied to the level lifetime show by their disposal when the old scope ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "game/Abstract/Lifetime.h"
#include "game/Extensions/DisposableExtensions.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelProgression.h"
#include "game/GameRuntime/LevelState.h"
#include "game/Input/InteractionProvider.h"
#include "game/Input/InteractionService.h"
#include "tests/game/GameRuntime/LevelProgressionTesting.h"


using Quorvel::GameRuntime::LevelProgression;
using Quorvel::GameRuntime::LevelProgressionTesting;
using Quorvel::GameRuntime::LevelState;
using Quorvel::GameRuntime::LevelStatus;

namespace {

// Members are built in declaration order, and that order matters: the progression must be in the
// asset database before the level state loads, because the state's JSON names it by path.
struct ResetFixture : ::testing::Test {
    Engine::Testing::EngineFixture fx;
    LevelProgression& progression = fx.Assets().Add("runtime/LevelProgression", std::make_unique<LevelProgression>());
    LevelState& levelState = *dynamic_cast<LevelState*>(fx.Assets().LoadFromString(
        "runtime/LevelState", R"({"type": "LevelState", "_levelProgression": "runtime/LevelProgression"})"));
    std::vector<std::string> log;

    // A per-level service as the countdown's and boosters' providers make them.
    std::shared_ptr<Quorvel::Abstract::Lifetime> AddLevelService(const std::string& name) {
        auto service = std::make_shared<Quorvel::Abstract::Lifetime>();
        // The name is captured by value because the callback runs long after this call has
        // returned.
        service->AddDisposeCallback([this, name] { log.push_back(name + " disposed"); });
        // Ties the service to the scope of the current level; the returned pointer lets a test
        // still ask it whether it was disposed.
        Quorvel::Extensions::AddTo(service, progression.LevelLifetime());
        return service;
    }
};

}  // namespace

TEST_F(ResetFixture, ListenersAndTheStatusChangeRunBeforeTheLevelServicesAreDisposed) {
    // Without this the status would already be None, the reset would change nothing and no status
    // line would be logged.
    levelState.State().SetValue(LevelStatus::Started);
    auto timer = AddLevelService("timer");
    auto boosters = AddLevelService("boosters");
    // The timer is examined while the listener runs, not afterwards, which is what proves that
    // disposal comes later.
    auto resetWatch = progression.ResetLevel().Subscribe([&] {
        log.push_back(std::string("reset, timer ") + (timer->LifetimeDisposable().IsDisposed() ? "gone" : "alive"));
    });
    // Subscribing replays the current value at once; Skip(1) drops that replay so that only the
    // change made by the reset is logged.
    auto statusWatch = levelState.State().AsObservable().Skip(1).Subscribe([&](const LevelStatus& s) {
        log.push_back("status " + std::to_string(int(s)) + ", boosters " +
                      (boosters->LifetimeDisposable().IsDisposed() ? "gone" : "alive"));
    });
    // Taken before the reset, because LevelLifetime() answers with a fresh scope afterwards and
    // the old token could no longer be reached.
    const auto oldToken = progression.LevelLifetime().GetLifetimeToken();

    LevelProgressionTesting::Reset(progression);

    // The status is the reset's first listener (it subscribed when the asset loaded).
    EXPECT_EQ(log, (std::vector<std::string>{"status 0, boosters alive", "reset, timer alive", "timer disposed",
                                             "boosters disposed"}));
    EXPECT_TRUE(oldToken.IsCancellationRequested());
    // The scope is usable again as soon as the reset returns: the old token is cancelled, the new
    // one is not.
    EXPECT_FALSE(progression.LevelLifetime().GetLifetimeToken().IsCancellationRequested());
    EXPECT_FALSE(progression.LevelLifetime().LifetimeDisposable().IsDisposed());
    resetWatch->Dispose();
    statusWatch->Dispose();
}

TEST_F(ResetFixture, TheInputLockIsTakenWithinTheResetCall) {
    auto& provider = *dynamic_cast<Quorvel::Input::InteractionProvider*>(fx.Assets().LoadFromString(
        "providers/InteractionProvider", R"({"type": "InteractionProvider", "_levelState": "runtime/LevelState"})"));
    // Get() hands out a base pointer; the concrete type is needed to read the lock.
    auto service = std::dynamic_pointer_cast<Quorvel::Input::InteractionService>(provider.Get());
    ASSERT_TRUE(service);
    levelState.State().SetValue(LevelStatus::Started);
    auto timer = AddLevelService("timer");
    // Runs in the middle of the reset, after the callback that logs the disposal. The status has
    // left Started by then, so the lock must already be held; a lock taken only after the reset
    // would log "unlocked".
    timer->AddDisposeCallback([&] { log.push_back(service->IsLocked() ? "locked" : "unlocked"); });
    LevelProgressionTesting::Reset(progression);
    EXPECT_EQ(log, (std::vector<std::string>{"timer disposed", "locked"}));
    EXPECT_EQ(provider.Get(), service);  // run-wide: the same service after a reset
}

// Two resets in a row at status None: the reset stream fires both times, so the count is 2, while
// the status stream stays silent because None replaced by None is no change.
TEST_F(ResetFixture, AResetWithNothingToDisposeStillEmitsAndAtNoneChangesNothing) {
    int resets = 0, changes = 0;
    auto r = progression.ResetLevel().Subscribe([&] { ++resets; });
    auto s = levelState.State().AsObservable().Skip(1).Subscribe([&](const LevelStatus&) { ++changes; });
    LevelProgressionTesting::Reset(progression);
    LevelProgressionTesting::Reset(progression);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(changes, 0);  // already None
    EXPECT_FALSE(progression.LevelLifetime().LifetimeDisposable().IsDisposed());
    r->Dispose();
    s->Dispose();
}

TEST_F(ResetFixture, ServicesAddedAfterAResetLiveUntilTheNextOne) {
    auto first = AddLevelService("first");
    LevelProgressionTesting::Reset(progression);
    auto second = AddLevelService("second");
    EXPECT_FALSE(second->LifetimeDisposable().IsDisposed());
    LevelProgressionTesting::Reset(progression);
    // The exact list also shows that the second reset does not dispose the first service again.
    EXPECT_EQ(log, (std::vector<std::string>{"first disposed", "second disposed"}));
}

TEST_F(ResetFixture, DisablingProgressionDisposesTheLevelScopeForGood) {
    auto service = AddLevelService("service");
    // Shutting the assets down ends the level scope as a reset does, but no new scope follows, so
    // the lifetime still reads as disposed.
    fx.Assets().Shutdown();
    EXPECT_EQ(log, (std::vector<std::string>{"service disposed"}));
    EXPECT_TRUE(progression.LevelLifetime().LifetimeDisposable().IsDisposed());
}
