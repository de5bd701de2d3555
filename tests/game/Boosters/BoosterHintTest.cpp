#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Core/Instantiate.h"
#include "engine/UI/RectTransform.h"
#include "game/Boosters/BoosterHint.h"
#include "game/Field/Abstract/IPositionService.h"
#include "game/GameRuntime/PauseProvider.h"
#include "game/Input/InteractionService.h"
#include "game/UI/Gameplay/GameplayView.h"
#include "game/UI/Gameplay/PugView.h"
#include "tests/game/Boosters/HintScene.h"

using Engine::Vector2Int;
using Quorvel::Boosters::BoosterType;
using Quorvel::GameRuntime::LevelStatus;
using Quorvel::Testing::FlowScene;
using Quorvel::Testing::GridLayout;
using Quorvel::Testing::PresenterScene;

using Quorvel::Testing::Eased;
using Quorvel::Testing::Frame;
using Quorvel::Testing::HintScene;
using Quorvel::Testing::ThreeInARow;

TEST(BoosterHint, TheEasedTimelineWithoutTheMascot) {
    HintScene scene(ThreeInARow());
    scene.Start();
    auto use = scene.UseHint();
    EXPECT_TRUE(scene.RunWide().IsLocked());
    scene.RunFor(0.7);
    // D = 0.2 + 0 + 0.1 + 0.1 + 0.2: the press at nominal 0.2, the hovers at 0.3 and 0.4.
    ASSERT_EQ(scene.added.size(), 3u);
    EXPECT_NEAR(scene.added[0].second, Eased(0.2, 0.6), Frame);
    EXPECT_NEAR(scene.added[1].second, Eased(0.3, 0.6), Frame);
    EXPECT_NEAR(scene.added[2].second, Eased(0.4, 0.6), Frame);
    EXPECT_TRUE(use.IsCompletedSuccessfully());
    EXPECT_EQ(scene.levelState.GetCurrentStatus(), LevelStatus::Passed);
}

TEST(BoosterHint, TheEasedTimelineWithTheMascotMatchesTheFigures) {
    HintScene scene(ThreeInARow());
    scene.AddScreen();
    scene.Start();
    auto use = scene.UseHint();
    scene.RunFor(2.5);
    // E + W + X = 1.8, D = 2.4: the press about 1.76 s in, the hovers about 1.85 and 1.95.
    ASSERT_EQ(scene.added.size(), 3u);
    EXPECT_NEAR(scene.added[0].second, 1.76, 0.01);
    EXPECT_NEAR(scene.added[1].second, 1.85, 0.01);
    EXPECT_NEAR(scene.added[2].second, 1.95, 0.01);
    EXPECT_TRUE(use.IsCompletedSuccessfully());
    EXPECT_FALSE(scene.RunWide().IsLocked() && scene.levelState.GetCurrentStatus() == LevelStatus::Started);
}

TEST(BoosterHint, AWrongPathIsRedrawnAndThePathsItCrossesAreErased) {
    //  a . A     A's solution runs along the top; B's drawn path climbs into it, and
    //  . . .     B counts as shown already (its stored solution is what is drawn), so A
    //  b . B     is the only candidate.
    GridLayout layout{{"a.A", "...", "b.B"}};
    layout.allCellsGoal = false;
    layout.solutions = {{'A', {{0, 2}, {1, 2}, {2, 2}}}, {'B', {{0, 0}, {0, 1}, {1, 1}, {1, 2}}}};
    HintScene scene(layout);
    scene.Start();
    scene.Press({0, 2});
    scene.Hover({0, 1});  // A's wrong path
    scene.Release();
    scene.Press({0, 0});
    scene.Hover({0, 1});
    scene.Hover({1, 1});
    scene.Hover({1, 2});
    scene.Release();
    ASSERT_EQ(scene.PathOf('B'), "(0,0)(0,1)(1,1)(1,2)");
    auto use = scene.UseHint();
    EXPECT_EQ(scene.PathOf('A'), "");  // erased at once
    scene.RunFor(1);
    EXPECT_EQ(scene.PathOf('A'), "(0,2)(1,2)(2,2)");
    EXPECT_EQ(scene.PathOf('B'), "");
    EXPECT_TRUE(use.IsCompletedSuccessfully());
    EXPECT_EQ(scene.levelState.GetCurrentStatus(), LevelStatus::Started);
    EXPECT_FALSE(scene.RunWide().IsLocked());  // given back at the last step
    EXPECT_EQ(scene.Marker(), nullptr);
}

TEST(BoosterHint, TheWinCheckFiresInsideTheLastHoverAndTheMarkerStillShrinks) {
    HintScene scene(ThreeInARow());
    scene.Start();
    std::vector<std::pair<double, LevelStatus>> statusAtAdd;
    auto watch = scene.levelState.PathCompleted().Subscribe([&](const auto&) {
        statusAtAdd.push_back({scene.Now(), scene.levelState.GetCurrentStatus()});
    });
    auto use = scene.UseHint();
    scene.RunFor(0.5);
    ASSERT_EQ(statusAtAdd.size(), 1u);
    EXPECT_EQ(statusAtAdd[0].second, LevelStatus::Passed);
    EXPECT_NEAR(statusAtAdd[0].first, Eased(0.4, 0.6), Frame);
    EXPECT_FALSE(use.IsCompleted());
    ASSERT_NE(scene.Marker(), nullptr);
    const float scaleBefore = scene.Marker()->GetTransform().LocalScale().x;
    scene.RunFor(0.05);
    EXPECT_LT(scene.Marker()->GetTransform().LocalScale().x, scaleBefore);
    scene.RunFor(0.2);
    EXPECT_TRUE(use.IsCompletedSuccessfully());
    watch->Dispose();
}

TEST(BoosterHint, WithNoKindToShowItCostsOneAndEndsAtOnce) {
    HintScene scene(ThreeInARow());
    scene.Start();
    // Drawn from the home: the solution's cells in reverse order count as the same.
    scene.Press({2, 0});
    scene.Hover({1, 0});
    scene.Hover({0, 0});
    scene.levelState.OnReadyToStart();
    ASSERT_EQ(scene.PathOf('A'), "(2,0)(1,0)(0,0)");
    auto use = scene.UseHint();
    EXPECT_TRUE(use.IsCompletedSuccessfully());
    EXPECT_EQ(scene.Boosters().BoosterCounts().at(BoosterType::Hint)->Value(), 2);
    EXPECT_FALSE(scene.Boosters().IsUsingBooster().Value());
    EXPECT_EQ(scene.PathOf('A'), "(2,0)(1,0)(0,0)");
    EXPECT_EQ(scene.Marker(), nullptr);
}

TEST(BoosterHint, APortalStepShrinksMovesAndGrowsTheMarkerBeforeTheCellChanges) {
    GridLayout layout{{"a1..1A"}};
    layout.allCellsGoal = false;
    layout.solutions = {{'A', {{0, 0}, {1, 0}, {4, 0}, {5, 0}}}};
    HintScene scene(layout, 5);
    scene.Start();
    auto use = scene.UseHint();
    std::vector<std::pair<float, float>> atChange;  // (scale, x) at each paths-changed
    auto watch = scene.presenter->PathsChanged().Subscribe([&] {
        if (auto* m = scene.Marker()) atChange.push_back({m->GetTransform().LocalScale().x, m->GetTransform().Position().x});
    });
    struct Sample {
        double t;
        float scale, x;
        std::size_t changes;
    };
    std::vector<Sample> samples;
    while (!use.IsCompleted() && scene.Now() < 3) {
        scene.fx.Step(Frame);
        if (auto* m = scene.Marker())
            samples.push_back({scene.Now(), m->GetTransform().LocalScale().x, m->GetTransform().Position().x,
                               scene.pathsChangedAt.size()});
    }
    ASSERT_TRUE(use.IsCompletedSuccessfully());
    // paths-changed: the press, the hover onto the portal, the hover onto its partner, the home, the release.
    ASSERT_GE(scene.pathsChangedAt.size(), 4u);
    const double partnerHover = scene.pathsChangedAt[2];
    bool shrunkAtPortal = false, movedWhileSmall = false;
    for (const auto& s : samples) {
        if (s.t >= partnerHover) break;
        if (s.x == 1.f && s.scale < 0.01f) shrunkAtPortal = true;
        if (s.x == 4.f && s.scale < 0.5f && shrunkAtPortal) movedWhileSmall = true;
    }
    EXPECT_TRUE(shrunkAtPortal);
    EXPECT_TRUE(movedWhileSmall);
    // At the very moment the cell changes, the marker is back to full size on the partner.
    ASSERT_GE(atChange.size(), 3u);
    EXPECT_FLOAT_EQ(atChange[2].first, 1.f);
    EXPECT_FLOAT_EQ(atChange[2].second, 4.f);
    EXPECT_EQ(scene.PathOf('A'), "(0,0)(1,0)(4,0)(5,0)");
    watch->Dispose();
}

TEST(BoosterHint, ALevelResetMidHintEndsEverythingWithoutARelease) {
    HintScene scene(ThreeInARow(), 2);
    scene.Start();
    auto use = scene.UseHint();
    scene.RunFor(0.8);  // pressed and one hover in
    ASSERT_GE(scene.added.size(), 2u);
    ASSERT_NE(scene.Marker(), nullptr);
    const auto changes = scene.pathsChangedAt.size();
    scene.progression.Restart();
    EXPECT_TRUE(use.IsCanceled());
    EXPECT_FALSE(scene.Boosters().IsUsingBooster().Value());
    EXPECT_EQ(scene.hint->LifetimeDisposable().Count(), 0u);  // the scripted services are gone
    scene.RunFor(2);
    EXPECT_EQ(scene.pathsChangedAt.size(), changes);  // no release, no further step
    EXPECT_EQ(scene.Marker(), nullptr);
    EXPECT_TRUE(scene.RunWide().IsLocked());
    scene.presenter->OnFieldViewReady();  // the next Started clears the hint's lock
    EXPECT_FALSE(scene.RunWide().IsLocked());
}

// Paused during the mascot's run-in, or already paused when the hint is used (the
// console's "Use Hint" behind the pause screen): the whole sequence, mascot included,
// stands still until the resume, then the performance runs to its end.
TEST(BoosterHint, APauseFreezesTheWholeSequenceMascotIncluded) {
    for (const bool pausedBeforeTheUse : {false, true}) {
        SCOPED_TRACE(pausedBeforeTheUse ? "paused before the use" : "paused during the run-in");
        HintScene scene(ThreeInARow());
        scene.AddScreen();
        scene.Start();
        auto pause = scene.fx.Assets().Get<Quorvel::GameRuntime::PauseProvider>("test/PauseProvider").Get();
        if (pausedBeforeTheUse) pause->Pause();
        auto use = scene.UseHint();
        scene.RunFor(0.3);
        auto* pug = scene.screen->GetComponentInChildren<Quorvel::UI::Gameplay::PugView>(true);
        ASSERT_NE(pug, nullptr);
        auto* rect = pug->GetComponent<Engine::RectTransform>();
        pause->Pause();
        const auto frozenAt = rect->AnchoredPosition();
        scene.RunFor(3);
        EXPECT_EQ(rect->AnchoredPosition().x, frozenAt.x);
        EXPECT_EQ(rect->AnchoredPosition().y, frozenAt.y);
        EXPECT_TRUE(scene.added.empty());
        EXPECT_FALSE(use.IsCompleted());
        pause->Resume();
        scene.RunFor(3);
        EXPECT_EQ(scene.added.size(), 3u);
        EXPECT_TRUE(use.IsCompletedSuccessfully());
    }
}
