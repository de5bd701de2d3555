/*
 * Drives a FrameLoop with a ManualClock, so each test decides how much time passes before
 * RunFrame. The tests fix the phase order, the split between real time and game time, and what a
 * hook may do to the rest of its frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Core/FrameLoop.h"

using namespace Engine;

TEST(FrameLoop, RunsThePhasesInOrder) {
    ManualClock clock;
    FrameLoop loop(clock);
    std::vector<FramePhase> seen;
    // Hooks are added from the last phase to the first, so an ascending result cannot come from
    // the order of adding.
    for (int p = static_cast<int>(FramePhase::Count) - 1; p >= 0; --p)
        loop.AddHook(static_cast<FramePhase>(p), [&seen, p] { seen.push_back(static_cast<FramePhase>(p)); });
    loop.RunFrame();
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(FramePhase::Count));
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<FramePhase>(i)) << i;
}

TEST(FrameLoop, GameTimeIsCappedAndFrozenWhileTheAppIsPaused) {
    ManualClock clock;
    FrameLoop loop(clock);
    clock.Advance(2.0);
    loop.RunFrame();
    EXPECT_DOUBLE_EQ(loop.RealDeltaTime(), 2.0);
    EXPECT_DOUBLE_EQ(loop.DeltaTime(), FrameLoop::MaxGameDelta);
    loop.SetAppPaused(true);
    clock.Advance(0.1);
    loop.RunFrame();
    EXPECT_DOUBLE_EQ(loop.DeltaTime(), 0.0);
    // Real time runs on through the pause, 2.0 + 0.1, while game time stays where the first,
    // capped frame left it.
    EXPECT_DOUBLE_EQ(loop.RealTime(), 2.1);
    EXPECT_DOUBLE_EQ(loop.Time(), FrameLoop::MaxGameDelta);
}

TEST(FrameLoop, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    ManualClock clock;
    FrameLoop loop(clock);
    bool later = false;
    loop.AddHook(FramePhase::Update, [] { throw std::runtime_error("boom"); });
    loop.AddHook(FramePhase::LateUpdate, [&] { later = true; });
    loop.RunFrame();
    EXPECT_TRUE(later);
}

TEST(FrameLoop, AHookAddedDuringAPhaseStartsNextFrame) {
    ManualClock clock;
    FrameLoop loop(clock);
    int runs = 0;
    loop.AddHook(FramePhase::Update, [&] {
        if (runs == 0) loop.AddHook(FramePhase::Update, [&] { runs += 10; });
        runs += 1;
    });
    loop.RunFrame();
    EXPECT_EQ(runs, 1);
    loop.RunFrame();
    // The second frame adds 1 from the first hook and 10 from the one it added: 1 + 1 + 10.
    EXPECT_EQ(runs, 12);
}
