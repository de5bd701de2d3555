/*
 * Checks that the pause flag tells its watchers about real changes only, and that the provider
 * hands out one shared service, so a pause made through one caller is seen by the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "game/GameRuntime/PauseProvider.h"
#include "game/GameRuntime/PauseService.h"

using Quorvel::GameRuntime::PauseProvider;
using Quorvel::GameRuntime::PauseService;

// The first watcher gets false on subscribing, nothing from Resume() while running, one true for
// two Pause() calls, then false. The late one joins while paused, so its list begins with true.
TEST(PauseService, WatchersHearOnlyRealChangesAndALateOneGetsTheFlagAtOnce) {
    PauseService pause;
    std::vector<bool> first, late;
    auto a = pause.IsPaused().Subscribe([&](const bool& p) { first.push_back(p); });
    pause.Resume();  // already running
    pause.Pause();
    pause.Pause();
    auto b = pause.IsPaused().Subscribe([&](const bool& p) { late.push_back(p); });
    pause.Resume();
    EXPECT_EQ(first, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(late, (std::vector<bool>{true, false}));
    a->Dispose();
    b->Dispose();
}

TEST(PauseProvider, HandsOutOneServiceForTheWholeRun) {
    Engine::Testing::EngineFixture fx;
    auto& provider = fx.Assets().Add("providers/PauseProvider", std::make_unique<PauseProvider>());
    auto service = provider.Get();
    service->Pause();
    EXPECT_EQ(provider.Get(), service);
    // The flag is read through a fresh Get(), which shows that the state is shared and not just
    // the pointer.
    EXPECT_TRUE(provider.Get()->IsPaused().Value());
}
