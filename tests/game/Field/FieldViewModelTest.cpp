/*
 * Drives the field presenter with presses, hovers and releases and checks what comes out: the
 * events relayed by the level state, the analytics reports, the pings for unused cells and the
 * goal queries. PresenterScene builds the level from a text grid, and Start brings it to the point
 * where input is heard. RelayLog turns the relayed events into short strings whose order is part
 * of what is checked. Many grids have a spare open row, because a passed level locks input and
 * would end the test's gestures early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Input/InteractionService.h"
#include "tests/game/Field/PresenterScene.h"

using Engine::Vector2Int;
using Quorvel::GameRuntime::LevelStatus;
using Quorvel::Testing::GridLevel;
using Quorvel::Testing::GridLayout;
using Quorvel::Testing::PresenterScene;

namespace {

// Listens through the level state's relay, as the screens do.
struct RelayLog {
    // The log keeps a reference, so it must be declared after the scene and thus be destroyed
    // before it.
    PresenterScene& scene;
    std::vector<std::string> events;
    std::vector<Engine::Disposable> subscriptions;

    // The callbacks capture this, so a log has to stay where it was constructed. It subscribes to
    // the level state and not to the presenter, which lets it go on listening after the presenter
    // is disabled or destroyed.
    explicit RelayLog(PresenterScene& s) : scene(s) {
        auto& state = scene.levelState;
        subscriptions.push_back(state.PathsChanged().Subscribe([this] { events.push_back("paths"); }));
        // Writes the kind's letter and the whole path after the change, such as A=(0,1)(1,1). A
        // cleared path gives just A=.
        subscriptions.push_back(state.AnimalPathChanged().Subscribe([this](const auto& e) {
            events.push_back(std::string(1, scene.grid.KindName(e.first)) + "=" +
                             GridLevel::CellsText(e.second->CurrentPath()));
        }));
        subscriptions.push_back(state.PathCompleted().Subscribe(
            [this](const auto& e) { events.push_back(std::string(1, scene.grid.KindName(e.first)) + " done"); }));
        subscriptions.push_back(state.CellAddedToPath().Subscribe([this](const Quorvel::Field::CellAddedEventArgs& e) {
            events.push_back("+" + GridLevel::CellText(e.CellPosition()));
        }));
    }
    // Ends the subscriptions before the event list they write to is gone.
    ~RelayLog() {
        for (auto& d : subscriptions) d->Dispose();
    }
    // Hands over the events and leaves the list empty, so each check sees just what happened since
    // the last Take.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

}  // namespace

// Within one step the order is the added cell, the changed path, the completion if there is one,
// and then the general announcement. A refused hover and a release that changes nothing still give
// that last one.
TEST(FieldViewModel, PressMoveAndReleaseEachPublishPathsChangedAfterThePathEvents) {
    PresenterScene scene(GridLayout{{"a.A", "..."}});  // the open row keeps the level from passing
    scene.Start();
    RelayLog log(scene);
    scene.Press({0, 1});
    EXPECT_EQ(log.Take(), (Events{"+(0,1)", "A=(0,1)", "paths"}));
    scene.Hover({1, 1});
    EXPECT_EQ(log.Take(), (Events{"+(1,1)", "A=(0,1)(1,1)", "paths"}));
    scene.Hover({1, 2});  // off the grid: refused, still announced
    EXPECT_EQ(log.Take(), (Events{"paths"}));
    scene.Hover({2, 1});
    EXPECT_EQ(log.Take(), (Events{"+(2,1)", "A=(0,1)(1,1)(2,1)", "A done", "paths"}));
    scene.Release();
    EXPECT_EQ(log.Take(), (Events{"paths"}));
    EXPECT_EQ(scene.PathOf('A'), "(0,1)(1,1)(2,1)");
}

// The single row has no spare cell, so reaching the home at (2,0) passes the level in the middle
// of the gesture. The release and the later tap are then silent. Without the lock that tap would
// clear the path, as a tap on an animal does.
TEST(FieldViewModel, ACompletionThatPassesTheLevelLocksTheRestOfTheGesture) {
    PresenterScene scene(GridLayout{{"a.A"}});
    scene.Start();
    RelayLog log(scene);
    scene.Press({0, 0});
    scene.Hover({1, 0});
    scene.Hover({2, 0});
    EXPECT_EQ(scene.levelState.GetCurrentStatus(), LevelStatus::Passed);
    log.Take();
    scene.Release();
    scene.Press({0, 0});
    scene.Release();
    EXPECT_EQ(log.Take(), Events{});
    EXPECT_EQ(scene.PathOf('A'), "(0,0)(1,0)(2,0)");
}

// The later hover reaches (0,0), directly below the animal, and is still ignored: the decision
// made at the press holds until the release.
TEST(FieldViewModel, APressNoPathTakesDropsTheWholeGestureUnannounced) {
    PresenterScene scene(GridLayout{{"a..A", "...."}});
    scene.Start();
    RelayLog log(scene);
    scene.Press({2, 0});  // an empty cell next to no path
    scene.Hover({1, 0});
    scene.Hover({0, 0});
    scene.Release();
    EXPECT_EQ(log.Take(), Events{});
    // The next gesture is heard again.
    scene.Press({0, 1});
    EXPECT_EQ(log.Take(), (Events{"+(0,1)", "A=(0,1)", "paths"}));
}

TEST(FieldViewModel, ATapOnAnAnimalClearsItsPathWithTwoAnnouncements) {
    PresenterScene scene(GridLayout{{"a..A", "...."}});
    scene.Start();
    scene.Press({0, 1});
    scene.Hover({1, 1});
    scene.Hover({2, 1});
    scene.Release();  // auto-completes onto the home
    // The drag stopped at (2,1), next to the home. The release added (3,1) by itself.
    EXPECT_EQ(scene.PathOf('A'), "(0,1)(1,1)(2,1)(3,1)");
    RelayLog log(scene);
    scene.Press({0, 1});
    scene.Release();
    // The press restarts the path at the animal, which gives the first three events. The release
    // without a move then clears it, which reports an empty path but no cell event.
    EXPECT_EQ(log.Take(), (Events{"+(0,1)", "A=(0,1)", "paths", "A=", "paths"}));
    EXPECT_EQ(scene.PathOf('A'), "");
}

TEST(FieldViewModel, InputIsLockedUntilTheFieldViewIsReady) {
    PresenterScene scene(GridLayout{{"a.A"}});
    // Start is not used here, so that a press can be tried before the presenter is told that the
    // view is ready.
    scene.fx.Step();
    RelayLog log(scene);
    scene.Press({0, 0});
    scene.Release();
    EXPECT_EQ(log.Take(), Events{});
    scene.presenter->OnFieldViewReady();
    EXPECT_EQ(scene.levelState.GetCurrentStatus(), LevelStatus::Started);
    scene.Press({0, 0});
    EXPECT_EQ(log.Take(), (Events{"+(0,0)", "A=(0,0)", "paths"}));
}

TEST(FieldViewModel, PathBuiltCarriesTheCountsAndTheDisplayedLevel) {
    //  a . A      a path started at the home reports nothing for the home,
    //  a . .      then one report per animal joined
    PresenterScene scene(GridLayout{{"a.A", "a.."}});
    scene.Start();
    // Drawing begins at the home, so the cells up to the first animal have nothing to report.
    scene.Press({2, 1});
    scene.Hover({1, 1});
    EXPECT_EQ(scene.analytics->Take(), Events{});
    scene.Hover({0, 1});
    EXPECT_EQ(scene.analytics->Take(),
              (Events{"pathBuilt sequentialLevel=0 trueLevel=" + scene.grid.Level().Name() +
                      " numberOfConnectedAnimals=1 totalNumberOfAnimals=2"}));
    // The number is read when a report is sent, not when the level starts: the report above said
    // 0, the next one says 7.
    scene.save.service->Write("DisplayedLevel", 7);
    scene.Hover({0, 0});
    auto events = scene.analytics->Take();
    ASSERT_FALSE(events.empty());
    // The path is now complete while (1,0) and (2,0) are still open, so an empty-cells report can
    // come first. Just the last event is compared.
    EXPECT_EQ(events.back(), "pathBuilt sequentialLevel=7 trueLevel=" + scene.grid.Level().Name() +
                                 " numberOfConnectedAnimals=2 totalNumberOfAnimals=2");
}

TEST(FieldViewModel, EmptyCellsIsSentOnceAndItsCellsPingUntilTheNextEdit) {
    PresenterScene scene(GridLayout{{"a.A", ".#."}}, 0.5f);
    scene.Start();
    std::vector<std::string> pings;
    auto ping = scene.presenter->UnusedCellsRemain().Subscribe(
        [&](const std::vector<Vector2Int>& cells) { pings.push_back(GridLevel::CellsText(cells)); });
    scene.Press({0, 1});
    scene.Hover({1, 1});
    EXPECT_EQ(scene.analytics->Take(), Events{});  // not every path is complete yet
    scene.Hover({2, 1});
    // The empty-cells check runs on the added cell, before its path's home report.
    auto events = scene.analytics->Take();
    // The emptyCells report comes first and the pathBuilt report of the joined animal second.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "emptyCells sequentialLevel=0 trueLevel=" + scene.grid.Level().Name());
    scene.Release();
    EXPECT_EQ(scene.levelState.GetCurrentStatus(), LevelStatus::Started);  // the open cells block the pass

    // The ping period is 0.5 s. After 29 frames 0.483 s have passed, after 31 frames 0.517 s, and
    // after 61 frames 1.017 s, so the counts are none, one and two.
    scene.fx.Steps(29, 1.0 / 60);  // under one period
    EXPECT_TRUE(pings.empty());
    scene.fx.Steps(2, 1.0 / 60);
    EXPECT_EQ(pings, (Events{"(0,0)(2,0)"}));
    scene.fx.Steps(30, 1.0 / 60);
    EXPECT_EQ(pings.size(), 2u);

    // Pressing the home restarts the path and stops the pings: the 90 frames that follow would
    // have held three more periods.
    scene.Press({2, 1});  // the next edit
    scene.fx.Steps(90, 1.0 / 60);
    EXPECT_EQ(pings.size(), 2u);
    EXPECT_EQ(scene.analytics->Take(), Events{});
    // The callback writes to pings, which is destroyed before the scene, so the subscription is
    // ended here by hand.
    ping->Dispose();
}

// The open bottom row exists from the start, but it is reported only once both A and B are
// complete.
TEST(FieldViewModel, EmptyCellsWaitsForTheLastPathToComplete) {
    PresenterScene scene(GridLayout{{"a.A", "b.B", "..."}});
    scene.Start();
    scene.Press({0, 2});
    scene.Hover({1, 2});
    scene.Hover({2, 2});
    scene.Release();
    EXPECT_EQ(scene.analytics->Take().size(), 1u);  // pathBuilt only
    scene.Press({0, 1});
    scene.Hover({1, 1});
    scene.Hover({2, 1});
    scene.Release();
    auto events = scene.analytics->Take();
    ASSERT_EQ(events.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and ignores the level name after it.
    EXPECT_EQ(events[0].rfind("emptyCells", 0), 0u);
    EXPECT_EQ(events[1].rfind("pathBuilt", 0), 0u);
}

TEST(FieldViewModel, UnusedCellsCountBridgesTwiceAndGoalQueriesFollowTheirRules) {
    //  a = A     bridges on (1,1) and (1,0): each is listed twice until passed
    //  b | B
    PresenterScene scene(GridLayout{{"a=A", "b|B"}});
    scene.Start();
    auto unused = [&] { return GridLevel::CellsText(scene.presenter->GetUnusedCells()); };
    // The list reads as the open cells column by column, followed by the bridges once more.
    // Animals and homes are not in it, even before a path uses them.
    EXPECT_EQ(unused(), "(1,0)(1,1)(1,1)(1,0)");
    scene.Press({0, 1});
    scene.Hover({1, 1});
    scene.Hover({2, 1});
    scene.Release();
    EXPECT_EQ(unused(), "(1,0)(1,1)(1,0)");  // one pass over (1,1): it stays once
    // Three cells are drawn, so 3 is met and 2 is not. The query looks at the cell count and not
    // at completion, since B has no path yet.
    EXPECT_TRUE(scene.presenter->PathsGoalsReached(3));
    EXPECT_FALSE(scene.presenter->PathsGoalsReached(2));
    EXPECT_EQ(scene.presenter->CountCellsInPaths(), 3);
    EXPECT_EQ(scene.presenter->CountAnimalsInPaths(), 1);
    EXPECT_EQ(scene.presenter->GetAnimalPathLength(scene.grid.Kind('A')), 3);
    EXPECT_FALSE(scene.presenter->AllPathsAreCompleted());
}

// Each crossing uses up one of the two listings of (1,1), so after both paths only the four
// corners remain.
TEST(FieldViewModel, TwoKindsCrossingABridgeOnceEachFillIt) {
    //  . b .
    //  a = A     kind A crosses (1,1) along x, kind B along y
    //  . B .
    PresenterScene scene(GridLayout{{".b.", "a=A", ".B."}});
    scene.Start();
    scene.Press({0, 1});
    scene.Hover({1, 1});
    scene.Hover({2, 1});
    scene.Release();
    scene.Press({1, 2});
    scene.Hover({1, 1});
    scene.Hover({1, 0});
    scene.Release();
    EXPECT_EQ(GridLevel::CellsText(scene.presenter->GetUnusedCells()), "(0,0)(0,2)(2,0)(2,2)");
}

TEST(FieldViewModel, LengthGoalsCountTheCollectablesBonus) {
    // Goal 4 and a bonus-1 item on (1,1): the goal is met at exactly 5 cells.
    PresenterScene scene(GridLayout{{"a...A", "....."}, {{{1, 1}, 'A', 1}}, {}, {{'A', 4}}});
    scene.Start();
    auto drag = [&](std::vector<Vector2Int> cells) {
        scene.Press(cells[0]);
        for (std::size_t i = 1; i < cells.size(); ++i) scene.Hover(cells[i]);
        scene.Release();
    };
    // Three cells fall short of five, and (2,1) is not next to the home at (4,1), so the release
    // adds nothing.
    drag({{0, 1}, {1, 1}, {2, 1}});
    EXPECT_FALSE(scene.presenter->AnimalGoalsReached());
    drag({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}});
    EXPECT_EQ(scene.presenter->GetAnimalPathLength(scene.grid.Kind('A')), 5);
    EXPECT_TRUE(scene.presenter->AnimalGoalsReached());
    // Four cells would meet the bare goal of 4, but the path holds the item, which raises the goal
    // to 5.
    drag({{0, 1}, {1, 1}, {1, 0}, {2, 0}});  // 4 cells with the item: one short
    EXPECT_FALSE(scene.presenter->AnimalGoalsReached());
}

TEST(FieldViewModel, ADisabledPresenterHearsNothingAndADestroyedOneIsSafe) {
    PresenterScene scene(GridLayout{{"a.A", "..."}});
    scene.Start();
    RelayLog log(scene);
    scene.presenter->GetSceneObject().SetActive(false);
    scene.Press({0, 0});
    scene.Release();
    EXPECT_EQ(log.Take(), Events{});
    scene.presenter->GetSceneObject().SetActive(true);
    // The presenter is active again by now, so the silence that follows comes from its destruction
    // and not from being disabled. The handle then tests false and the level state no longer holds
    // the field.
    Engine::Destroy(scene.presenter->GetSceneObject());
    scene.fx.Step();
    EXPECT_FALSE(scene.presenter);
    EXPECT_EQ(scene.levelState.LevelField(), nullptr);
    scene.Press({0, 0});
    scene.Hover({1, 0});
    scene.Release();
    scene.fx.Steps(3);
    EXPECT_EQ(log.Take(), Events{});
}

TEST(FieldViewModel, ASecondScriptedServiceDrawsThroughTheSameHandlersUntilDetached) {
    PresenterScene scene(GridLayout{{"a.A", "..."}});
    scene.Start();
    auto picker = std::make_shared<Quorvel::Input::PositionPicker>();
    auto hover = std::make_shared<Quorvel::Input::CellHover>();
    // This service has its own picker and hover but shares the level state, so both services draw
    // on the same paths.
    Quorvel::Input::InteractionService scripted(picker, hover, scene.levelState);
    scene.presenter->SubscribeOnInteraction(scripted);
    picker->Pick({2, 1});
    hover->ChangePosition(Vector2Int{1, 1});
    hover->ChangePosition(Vector2Int{0, 1});
    picker->Release({2, 1});
    EXPECT_EQ(scene.PathOf('A'), "(2,1)(1,1)(0,1)");
    scene.presenter->UnsubscribeFromInteraction(scripted);
    // A tap on the animal would clear the path if the service were still attached, so the
    // unchanged path shows that it is not.
    picker->Pick({0, 1});
    picker->Release({0, 1});
    EXPECT_EQ(scene.PathOf('A'), "(2,1)(1,1)(0,1)");
    // The run-wide service is still attached.
    scene.Press({0, 1});
    scene.Release();
    EXPECT_EQ(scene.PathOf('A'), "");
}
