/*
 * Checks how the level state keeps its status and relays the streams of the field being played.
 * One group hands it bare subjects in place of a field, so that observer counts and replacement
 * can be seen directly; the other plays real drags in a presenter scene and watches the win check
 * act on completed paths. Both rely on the same rule: a newly handed set of streams replaces the
 * previous one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Rx/Subject.h"
#include "tests/game/Field/PresenterScene.h"

using Engine::Vector2Int;
using Quorvel::Field::CellAddedEventArgs;
using Quorvel::GameRuntime::LevelState;
using Quorvel::GameRuntime::LevelStatus;
using Quorvel::Testing::GridLayout;
using Quorvel::Testing::PresenterScene;

namespace {

// Plays the part of a field as a source of events. The subjects stay with the test, so it can
// raise events itself and count who is listening.
struct FieldStreams {
    Engine::Subject<Engine::Unit> pathsChanged;
    Engine::Subject<LevelState::AnimalPathEvent> animalPathChanged;
    Engine::Subject<LevelState::AnimalPathEvent> pathCompleted;
    Engine::Subject<CellAddedEventArgs> cellAdded;

    void HandTo(LevelState& state) {
        state.SetPathEvents(pathsChanged.AsObservable(), animalPathChanged.AsObservable(),
                            pathCompleted.AsObservable(), cellAdded.AsObservable());
    }
};

// The level state stands alone here, with no progression behind it, so its status changes only
// through the calls a test makes.
struct StateFixture : ::testing::Test {
    Engine::Testing::EngineFixture fx;
    LevelState& levelState = fx.Assets().Add("runtime/LevelState", std::make_unique<LevelState>());
};

}  // namespace

// The subscriber arrives at Started and gets that first. The second OnReadyToStart and the
// repeated FinishLevel(false) set an equal value and are silent, so five status calls leave three
// entries.
TEST_F(StateFixture, ALateSubscriberGetsTheCurrentStatusAtOnceAndOnlyRealChangesAfter) {
    levelState.OnReadyToStart();
    std::vector<LevelStatus> seen;
    auto d = levelState.State().Subscribe([&](const LevelStatus& s) { seen.push_back(s); });
    levelState.OnReadyToStart();
    levelState.FinishLevel(false);
    levelState.FinishLevel(false);  // at any status; the same status raises nothing
    levelState.FinishLevel(true);
    EXPECT_EQ(seen, (std::vector<LevelStatus>{LevelStatus::Started, LevelStatus::Failed, LevelStatus::Passed}));
    EXPECT_EQ(levelState.GetCurrentStatus(), LevelStatus::Passed);
    d->Dispose();
}

TEST_F(StateFixture, TheWinCheckFollowsOnlyTheNewestPathCompletionStream) {
    FieldStreams first, second;
    first.HandTo(levelState);
    // The earlier subscription has to be dropped before the new one is made; otherwise the count
    // would be 2 and one completion would be checked twice.
    first.HandTo(levelState);  // handed twice: still one win check
    EXPECT_EQ(first.pathCompleted.ObserverCount(), 1u);
    second.HandTo(levelState);
    EXPECT_EQ(first.pathCompleted.ObserverCount(), 0u);
    EXPECT_EQ(second.pathCompleted.ObserverCount(), 1u);
}

TEST_F(StateFixture, RelayedStreamsAreTheFieldsOwnAndAreReplacedPerLevel) {
    FieldStreams first, second;
    first.HandTo(levelState);
    int heard = 0;
    auto old = levelState.PathsChanged().Subscribe([&] { ++heard; });
    first.pathsChanged.OnNext({});
    EXPECT_EQ(heard, 1);
    second.HandTo(levelState);
    second.pathsChanged.OnNext({});  // an old listener is not carried over
    EXPECT_EQ(heard, 1);
    // Adds 10 rather than 1 so the total tells who heard: 1 from the old listener plus 10 from
    // this one is 11, while 12 would mean the old one heard the second field too.
    auto fresh = levelState.PathsChanged().Subscribe([&] { heard += 10; });
    second.pathsChanged.OnNext({});
    EXPECT_EQ(heard, 11);
    old->Dispose();
    fresh->Dispose();
}

TEST_F(StateFixture, StreamsAreEmptyAndQueriesAnswerNoBeforeTheFirstField) {
    int heard = 0;
    // Subscribing with no field yet must still give a subscription that can be disposed.
    auto d = levelState.PathCompleted().Subscribe([&](const LevelState::AnimalPathEvent&) { ++heard; });
    EXPECT_EQ(levelState.LevelField(), nullptr);
    EXPECT_FALSE(levelState.AllCellsAreFilled());
    // A null kind with an empty path must not count as a match.
    EXPECT_FALSE(levelState.IsAnimalPathSame(nullptr, {}));
    EXPECT_EQ(heard, 0);
    d->Dispose();
}

TEST(LevelStateWithField, TheWinCheckHasPassedTheLevelBeforeOtherListenersHearOfTheCompletion) {
    PresenterScene scene(GridLayout{{"a.A"}});
    scene.Start();  // the goal views and tutorials subscribe on their first frame or later
    std::vector<LevelStatus> statusWhenHeard;
    auto d = scene.levelState.PathCompleted().Subscribe(
        [&](const LevelState::AnimalPathEvent&) { statusWhenHeard.push_back(scene.levelState.GetCurrentStatus()); });
    // The drag crosses the row from (0,0) to (2,0). Entering the last cell completes the path, so
    // the level has passed before any release.
    scene.Press({0, 0});
    scene.Hover({1, 0});
    scene.Hover({2, 0});
    EXPECT_EQ(statusWhenHeard, (std::vector<LevelStatus>{LevelStatus::Passed}));
    d->Dispose();
}

TEST(LevelStateWithField, AnUnmetGoalKeepsTheLevelGoingAndTheNextCompletionChecksAgain) {
    // The first string is the top row: A's row is y = 1 and B's is y = 0.
    PresenterScene scene(GridLayout{{"a.A", "b.B"}});
    scene.Start();
    scene.Press({0, 1});
    scene.Hover({1, 1});
    scene.Hover({2, 1});
    scene.Release();
    EXPECT_EQ(scene.levelState.GetCurrentStatus(), LevelStatus::Started);  // B's path is missing
    EXPECT_FALSE(scene.levelState.AllCellsAreFilled());
    // The stored path begins with the cell entered last, so a drag from (0,1) to (2,1) is compared
    // as (2,1), (1,1), (0,1).
    EXPECT_TRUE(scene.levelState.IsAnimalPathSame(scene.grid.Kind('A'), {{2, 1}, {1, 1}, {0, 1}}));
    scene.Press({0, 0});
    scene.Hover({1, 0});
    scene.Hover({2, 0});
    EXPECT_EQ(scene.levelState.GetCurrentStatus(), LevelStatus::Passed);
    EXPECT_TRUE(scene.levelState.AllCellsAreFilled());
}

TEST(LevelStateWithField, ARelayedStreamOutlivesTheSceneThatOwnedItsSource) {
    PresenterScene scene(GridLayout{{"a.A", "..."}});
    scene.Start();
    int heard = 0;
    // Two leftovers of the old scene are kept: a live subscription, and a stream that is
    // subscribed to only after its source is gone.
    auto kept = scene.levelState.PathsChanged().Subscribe([&] { ++heard; });
    auto stream = scene.levelState.CellAddedToPath();
    Engine::Destroy(scene.presenter->GetSceneObject());
    // The frame step lets the destruction take effect; the checks below need the presenter to be
    // really gone.
    scene.fx.Step();
    ASSERT_FALSE(scene.presenter);
    EXPECT_EQ(scene.levelState.LevelField(), nullptr);
    // Subscribing to, and ending a subscription of, a source whose owner is gone.
    auto late = stream.Subscribe([&](const CellAddedEventArgs&) { ++heard; });
    // Input goes on after the field has ended. It must reach neither listener, and disposing both
    // subscriptions afterwards must still work.
    scene.Press({0, 1});
    scene.Hover({1, 1});
    scene.Release();
    late->Dispose();
    kept->Dispose();
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(scene.levelState.AllCellsAreFilled());
}
